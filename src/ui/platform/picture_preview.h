#pragma once

class QFileDialog;

namespace zelva::ui {

// Adds beside the dialog's file list a preview of the picture file that is
// selected there.
void AddPicturePreview(QFileDialog& dialog);

}  // namespace zelva::ui
