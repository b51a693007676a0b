#pragma once

class QFileDialog;
class QString;

namespace zelva::ui {

// Shows the dialog modally. When the user confirms a file, fileName becomes
// its full path, the working directory becomes its folder, and the result is
// true; a cancel changes nothing and gives false.
bool RunFileDialog(QFileDialog& dialog, QString& fileName);

}  // namespace zelva::ui
