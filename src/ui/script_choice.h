#pragma once

#include <string>

namespace zelva::ui {

class TForm1;

// Chooses the script as confirming it in the "..." dialog does: its full path
// goes into Edit1 and becomes the dialog's file name, and the working
// directory moves to its folder (it stays where it is when that folder cannot
// be entered). Nothing is loaded or drawn. The path is taken byte for byte, a
// relative one from the working directory of the moment, and opened by its
// bytes even when they are not valid text. The window holds the command file
// of the folder it moves to from this moment on, so that a second window
// started at the same instant finds it held. Where the script's folder cannot
// take the command file (no write permission, a folder of the installed
// package, or another program holds its command file), the working
// directory moves to the user's own folder $XDG_STATE_HOME/zelva instead,
// which must be the user's own, closed to others and no symbolic link (else
// a line on stderr says why it is passed over); failing that, to a private
// folder under the temporary folder, removed when the window closes. A
// relative name in a deleted working directory is refused when drawn.
void ChooseScript(TForm1& form, const std::string& path);

// Runs "Vykreslit cele" for the chosen script once the event loop runs, that
// is once the window is shown, as the user's press would. A file that would
// block the window when opened (a FIFO without a writer, a terminal) or feed
// it without end (a device) is not opened: the error report says so.
void DrawChosenScriptWhenShown(TForm1& form);

}  // namespace zelva::ui
