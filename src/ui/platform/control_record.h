#pragma once

#include <string_view>

namespace zelva::ui {

enum class ControlRole { Image, Label, Edit, Button, SpinEdit, OpenDialog, SavePictureDialog };

// One component of a form's stored layout. Positions are client coordinates
// at 96 pixels per inch; a tab order of -1 means the control takes no
// keyboard focus; components that are not controls (the dialogs) have no
// place in the window. The caption of a spin edit is its value.
struct ControlRecord {
  std::string_view name;
  ControlRole role;
  int left;
  int top;
  int width;
  int height;
  int tabOrder;
  std::string_view caption;
  std::string_view onClick;  // the handler's name, empty when none
};

}  // namespace zelva::ui
