#include "settings/VocabularyForm.h"

TVocabularyForm* VocabularyForm = nullptr;

TVocabularyForm::TVocabularyForm(TComponent* Owner) : TForm(Owner) {
  LoadFormResource("TVocabularyForm");
}
