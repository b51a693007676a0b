#pragma once

#include <QLabel>
#include <QPushButton>

namespace zelva::ui {

// Controls that Qt's own widgets provide as they are.
using TButton = QPushButton;
using TLabel = QLabel;

}  // namespace zelva::ui
