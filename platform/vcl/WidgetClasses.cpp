// Registration of the windowed controls, menus and dialogs with the form
// resource loader's class factory.
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

// Each string is the name by which a layout line such as "object Name: TButton" asks for the
// class. The compiler does not compare it with the template argument, so the two must be kept
// equal by hand; a mistyped string would register the control under a name that layouts do not
// use.
void RegisterWidgetClasses() {
  RegisterComponentClass<TButton>("TButton");
  RegisterComponentClass<TBitBtn>("TBitBtn");
  RegisterComponentClass<TCheckBox>("TCheckBox");
  RegisterComponentClass<TRadioButton>("TRadioButton");
  RegisterComponentClass<TMemo>("TMemo");
  RegisterComponentClass<TListBox>("TListBox");
  RegisterComponentClass<TScrollBar>("TScrollBar");
  RegisterComponentClass<TPanel>("TPanel");
  RegisterComponentClass<TGroupBox>("TGroupBox");
  RegisterComponentClass<TTrackBar>("TTrackBar");
  RegisterComponentClass<TUpDown>("TUpDown");
  RegisterComponentClass<TMainMenu>("TMainMenu");
  RegisterComponentClass<TPopupMenu>("TPopupMenu");
  RegisterComponentClass<TMenuItem>("TMenuItem");
  RegisterComponentClass<TOpenDialog>("TOpenDialog");
  RegisterComponentClass<TSaveDialog>("TSaveDialog");
}
