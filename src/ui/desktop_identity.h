#pragma once

namespace zelva::ui {

// The application id that the desktop entry, the AppStream metainfo and the
// icons are named by.
inline constexpr const char* kDesktopId = "cz.zelva.Zelva";

// Tells the desktop which entry and icon belong to the program's windows;
// called before the first window is made.
void SetDesktopIdentity();

}  // namespace zelva::ui
