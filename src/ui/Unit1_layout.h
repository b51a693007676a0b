/*
 * Describes the main window as data: one record per control, with its name, role, bounds, tab
 * position (-1 for those without one), text and click handler. TForm1's constructor goes through
 * the table twice, first to create the controls and then to bind the clicks, so the names here
 * must match its lookups and its handler table.
 */
#pragma once

#include <array>

#include "canvas/picture_size.h"
#include "common/decimal_text.h"
#include "scripts/script_session.h"
#include "ui/platform/control_record.h"

namespace zelva::ui {

// The main window's stored layout, in the order its components are created.
// The tab order does not follow the column: Button7 comes last.
inline constexpr std::array<ControlRecord, 13> kForm1Layout{{
    {"Image1", ControlRole::Image, 8, 8, canvas::kPictureSize.width, canvas::kPictureSize.height,
     -1, "", ""},
    {"Label1", ControlRole::Label, 712, 32, 55, 13, -1, "Pocet tahu:", ""},
    {"Edit1", ControlRole::Edit, 712, 8, 225, 21, 0, "soubor.txt", ""},
    {"Button1", ControlRole::Button, 944, 8, 33, 25, 1, "...", "Button1Click"},
    {"Button2", ControlRole::Button, 712, 96, 265, 33, 2, "Vykreslit cele", "Button2Click"},
    {"CSTahu", ControlRole::SpinEdit, 776, 32, 201, 22, 3,
     common::kDecimalText<scripts::kDefaultMoveLimit>, ""},
    {"Button3", ControlRole::Button, 712, 184, 265, 33, 4, "Ulozit vysledek", "Button3Click"},
    {"Button4", ControlRole::Button, 712, 224, 265, 33, 5, "Clear", "Button4Click"},
    {"Button5", ControlRole::Button, 712, 136, 129, 41, 6, "Nakreslit dalsi tah", "Button5Click"},
    {"Button6", ControlRole::Button, 848, 136, 129, 41, 7, "Odebrat posledni tah", "Button6Click"},
    {"Button7", ControlRole::Button, 712, 56, 265, 33, 8, "Nacist soubor", "Button7Click"},
    {"OpenDialog1", ControlRole::OpenDialog, 0, 0, 0, 0, -1, "", ""},
    {"SavePictureDialog1", ControlRole::SavePictureDialog, 0, 0, 0, 0, -1, "", ""},
}};

// The right-hand column ends at 977 (712 + 265, 944 + 33 and 776 + 201), within the width of 991.
inline constexpr int kForm1Left = 216;
inline constexpr int kForm1Top = 181;
inline constexpr int kForm1Width = 991;
inline constexpr int kForm1Height = 754;
// Read as Latin-1 by the constructor, so UTF-8 text beyond ASCII would come out garbled.
inline constexpr const char* kForm1Caption = "Form1";

}  // namespace zelva::ui
