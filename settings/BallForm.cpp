#include "settings/BallForm.h"

TBallForm* BallForm = nullptr;

TBallForm::TBallForm(TComponent* Owner) : TForm(Owner) { LoadFormResource("TBallForm"); }
