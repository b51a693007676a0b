#pragma once

#include <cstdint>

#include "ui/platform/TCSpinEdit.h"
#include "ui/platform/TEdit.h"
#include "ui/platform/TForm.h"
#include "ui/platform/TImage.h"
#include "ui/platform/TOpenDialog.h"
#include "ui/platform/TSavePictureDialog.h"
#include "ui/platform/standard_controls.h"

namespace zelva::ui {

// The main window: the picture on the left, the script box, the move-limit
// box and the action buttons on the right.
class TForm1 : public TForm {
 public:
  TForm1();

  TImage* Image1;
  TEdit* Edit1;
  TButton* Button1;
  TOpenDialog* OpenDialog1;
  TButton* Button2;
  TCSpinEdit* CSTahu;
  TLabel* Label1;
  TButton* Button3;
  TSavePictureDialog* SavePictureDialog1;
  TButton* Button4;
  TButton* Button5;
  TButton* Button6;
  TButton* Button7;

  void Button1Click(TObject* Sender);
  void FormCreate(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Button7Click(TObject* Sender);
  void Button6Click(TObject* Sender);
};

// The number of commands of the last normalisation, the limit of every replay.
extern std::int32_t CommandCount;
// The forward move the step actions show; moved only by them, without bounds.
extern std::int32_t StepPosition;

extern TForm1* Form1;

}  // namespace zelva::ui
