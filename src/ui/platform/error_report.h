#pragma once

#include <string>

class QString;

namespace zelva::ui {

// The text the error report shows for a failure's message: a "." is added
// when the message is not empty and its last character's code is above that
// of "." itself, so "...file x" gains a full stop and "...file x." or
// "(none)" do not.
std::string ErrorReportText(const std::string& message);

// Shows the application-modal error report: the title as caption, the stop
// icon and one OK button. Returns once the user has closed it.
void ShowErrorReport(const QString& title, const std::string& message);

}  // namespace zelva::ui
