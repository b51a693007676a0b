#include "ui/platform/TForm.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "ui/platform/TApplication.h"
#include "ui/platform/component_factory.h"
#include "ui/platform/window_fit.h"

namespace zelva::ui {
namespace {

QFont FormFont() {
  // Character height 11 pixels. Liberation Sans has the measures of the
  // classic sans faces the layout was made with, so captions fit their buttons.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace

TForm::TForm() : scrollArea_(new QScrollArea(this)), client_(new QWidget) {
  setFont(FormFont());
  QPalette buttonFace = palette();
  buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
  setPalette(buttonFace);
  setAutoFillBackground(true);

  scrollArea_->setFrameShape(QFrame::NoFrame);
  scrollArea_->setFocusPolicy(Qt::NoFocus);
  scrollArea_->setWidget(client_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scrollArea_);
}

void TForm::DoCreate() {
  if (OnCreate) Application->RunAction(OnCreate);
}

void TForm::ShowStored() {
  shownBounds_ = FitWindowToArea(storedBounds_, AvailableAreaFor(storedBounds_));
  resize(shownBounds_.size());
  move(shownBounds_.topLeft());
  show();
}

void TForm::CreateControls(std::span<const ControlRecord> layout) {
  for (const ControlRecord& record : layout) CreateComponent(record, client_, this);
  SetTabOrder(layout);
  SizeClientToControls(layout);
}

void TForm::SetTabOrder(std::span<const ControlRecord> layout) {
  std::vector<const ControlRecord*> tabbed;
  for (const ControlRecord& record : layout) {
    if (record.tabOrder >= 0) tabbed.push_back(&record);
  }
  std::sort(tabbed.begin(), tabbed.end(),
            [](const auto* a, const auto* b) { return a->tabOrder < b->tabOrder; });
  for (std::size_t i = 1; i < tabbed.size(); ++i) {
    setTabOrder(FindComponent<QWidget>(tabbed[i - 1]->name),
                FindComponent<QWidget>(tabbed[i]->name));
  }
  // The first control in the tab order has the focus when the window is first activated.
  if (!tabbed.empty()) FindComponent<QWidget>(tabbed.front()->name)->setFocus();
}

void TForm::SizeClientToControls(std::span<const ControlRecord> layout) {
  QRect extent;
  for (const ControlRecord& record : layout) {
    if (IsControl(record.role)) extent |= FindComponent<QWidget>(record.name)->geometry();
  }
  client_->resize(extent.right() + 1, extent.bottom() + 1);
}

void TForm::BindClick(std::string_view buttonName, std::function<void()> handler) {
  auto* button = FindComponent<TButton>(buttonName);
  QObject::connect(button, &TButton::clicked, this,
                   [run = std::move(handler)] { Application->RunAction(run); });
}

void TForm::closeEvent(QCloseEvent* event) {
  // While actions run, the close is granted but takes effect only once the
  // outermost of them has returned; the window stays and keeps working.
  if (Application != nullptr && Application->ActionDepth() > 0) {
    Application->Terminate();
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownBefore_) return;
  shownBefore_ = true;
  // The frame's measures are known only once the window is on screen.
  QTimer::singleShot(0, this, [this] { FitFrameToStoredSize(); });
}

bool TForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && !activatedBefore_) {
    activatedBefore_ = true;
    FitFrameToStoredSize();
  }
  return QWidget::event(event);
}

void TForm::FitFrameToStoredSize() {
  const QSize frameExtra = frameGeometry().size() - geometry().size();
  resize(shownBounds_.size() - frameExtra);
  // A window manager may have pushed the first, frameless-sized window
  // elsewhere to keep it on a small screen; the fitted place stands.
  if (shownBounds_ != storedBounds_) move(shownBounds_.topLeft());
}

}  // namespace zelva::ui
