#pragma once

#include <QList>
#include <QUrl>
#include <optional>
#include <string>

namespace zelva::ui {

class TForm1;

// The file a drop of these addresses chooses: the first that is a local
// file and not a folder, as bytes; none when there is no such file.
std::optional<std::string> DroppedScript(const QList<QUrl>& urls);

// Lets a script file dropped anywhere on the window (a file manager's
// text/uri-list) count as choosing it in the "..." dialog. Drags that carry
// no file names, such as plain text onto Edit1, are left to the controls.
void AcceptScriptDrops(TForm1& form);

}  // namespace zelva::ui
