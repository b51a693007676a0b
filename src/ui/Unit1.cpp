/*
 * Builds the main window from its layout table and runs its click actions. A script named in Edit1
 * is first normalised, which sets CommandCount, and is then replayed through a SurfaceCanvas onto
 * the image's surface. The step actions only replay, so they depend on the CommandCount left by an
 * earlier normalisation and on StepPosition, which lasts from click to click.
 */
#include "ui/Unit1.h"

#include <QString>
#include <array>
#include <string_view>

#include "common/wrapping_int.h"
#include "ui/Unit1_layout.h"
#include "ui/picture_save.h"
#include "ui/platform/TApplication.h"
#include "files/command_file_replay.h"
#include "surface/surface_canvas.h"
#include "files/normalise_script.h"

namespace zelva::ui {

std::int32_t CommandCount = 0;
std::int32_t StepPosition = 0;
TForm1* Form1 = nullptr;

namespace {

// The handlers a stored layout can name for a click.
struct NamedHandler {
  std::string_view name;
  void (TForm1::*method)(TObject*);
};

constexpr std::array<NamedHandler, 7> kClickHandlers{{
    {"Button1Click", &TForm1::Button1Click},
    {"Button2Click", &TForm1::Button2Click},
    {"Button3Click", &TForm1::Button3Click},
    {"Button4Click", &TForm1::Button4Click},
    {"Button5Click", &TForm1::Button5Click},
    {"Button6Click", &TForm1::Button6Click},
    {"Button7Click", &TForm1::Button7Click},
}};

// Matches the name exactly, case included. The constructor calls this while binding, so a layout
// naming an unknown handler fails as the window is built, not at the click.
void (TForm1::*HandlerNamed(std::string_view name))(TObject*) {
  for (const NamedHandler& handler : kClickHandlers) {
    if (handler.name == name) return handler.method;
  }
  throw common::Exception("Handler " + std::string(name) + " not found");
}

// The limit is read from the box at each call of the hook, not once when the hooks are made. The
// box is held by reference and must outlive them. Processing messages lets other events be handled
// before the replay returns.
scripts::ReplayHooks WindowHooks(TCSpinEdit& moveLimit) {
  return {[&moveLimit] { return moveLimit.Value(); }, [] { Application->ProcessMessages(); }};
}

void ReplayOnto(TImage& image, TCSpinEdit& moveLimit, bool markLastMove) {
  surface::SurfaceCanvas canvas(image.Surface());
  files::Replay(markLastMove, canvas, CommandCount, WindowHooks(moveLimit));
}

}  // namespace

TForm1::TForm1() {
  setWindowTitle(QString::fromLatin1(kForm1Caption));
  SetStoredBounds(QRect(kForm1Left, kForm1Top, kForm1Width, kForm1Height));
  CreateControls(kForm1Layout);
  // The lookups need the controls that CreateControls has just made, and FormCreate later needs
  // Image1.
  Image1 = FindComponent<TImage>("Image1");
  Edit1 = FindComponent<TEdit>("Edit1");
  Button1 = FindComponent<TButton>("Button1");
  OpenDialog1 = FindComponent<TOpenDialog>("OpenDialog1");
  Button2 = FindComponent<TButton>("Button2");
  CSTahu = FindComponent<TCSpinEdit>("CSTahu");
  Label1 = FindComponent<TLabel>("Label1");
  Button3 = FindComponent<TButton>("Button3");
  SavePictureDialog1 = FindComponent<TSavePictureDialog>("SavePictureDialog1");
  Button4 = FindComponent<TButton>("Button4");
  Button5 = FindComponent<TButton>("Button5");
  Button6 = FindComponent<TButton>("Button6");
  Button7 = FindComponent<TButton>("Button7");
  for (const ControlRecord& record : kForm1Layout) {
    if (record.onClick.empty()) continue;
    BindClick(record.name,
              [this, method = HandlerNamed(record.onClick)] { (this->*method)(this); });
  }
  OnCreate = [this] { FormCreate(this); };
}

void TForm1::FormCreate(TObject* /*Sender*/) {
  surface::DrawingSurface& surface = Image1->Surface();
  surface.SetPenStyle(canvas::TPenStyle::psSolid);
  surface.SetPenWidth(0);
  // A frame one pixel outside the picture on every side: only the white
  // brush inside it shows.
  surface.DrawRectangle(-1, -1, surface::DrawingSurface::kWidth + 1,
                        surface::DrawingSurface::kHeight + 1);
}

void TForm1::Button1Click(TObject* /*Sender*/) {
  if (OpenDialog1->Execute()) Edit1->setText(OpenDialog1->FileName);
}

// The picture is cleared after the replay, so the window ends up blank with CommandCount ready for
// the step actions. StepPosition is left as it was.
void TForm1::Button7Click(TObject* /*Sender*/) {
  files::NormaliseScript(Edit1->FileName(), CommandCount, files::kCommandFileName,
                         files::ScriptSources::RegularFilesOnly,
                         {.mostScriptBytes = files::kMostWindowScriptBytes});
  ReplayOnto(*Image1, *CSTahu, false);
  Image1->Surface().ClearSurface();
}

void TForm1::Button2Click(TObject* /*Sender*/) {
  files::NormaliseScript(Edit1->FileName(), CommandCount, files::kCommandFileName,
                         files::ScriptSources::RegularFilesOnly,
                         {.mostScriptBytes = files::kMostWindowScriptBytes});
  ReplayOnto(*Image1, *CSTahu, false);
}

// The box is set before the replay because the replay's hook takes its limit from there.
// StepPosition overrides a typed value: with StepPosition 3 and 40 typed in the box, a click asks
// for 4.
void TForm1::Button5Click(TObject* /*Sender*/) {
  Image1->Surface().ClearSurface();
  StepPosition = common::WrappingAdd(StepPosition, +1);
  CSTahu->SetValue(StepPosition);
  ReplayOnto(*Image1, *CSTahu, true);
}

void TForm1::Button6Click(TObject* /*Sender*/) {
  // Cleared first, as the shorter replay would otherwise leave the removed move on the picture.
  Image1->Surface().ClearSurface();
  StepPosition = common::WrappingAdd(StepPosition, -1);
  CSTahu->SetValue(StepPosition);
  ReplayOnto(*Image1, *CSTahu, true);
}

void TForm1::Button3Click(TObject* /*Sender*/) {
  if (SavePictureDialog1->Execute()) {
    SavePictureAs(Image1->Surface(), SavePictureDialog1->FileName.toStdString());
  }
}

// Clears only the picture: the next step click carries on from the same StepPosition.
void TForm1::Button4Click(TObject* /*Sender*/) {
  Image1->Surface().ClearSurface();
}

}  // namespace zelva::ui
