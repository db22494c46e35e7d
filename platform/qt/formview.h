#pragma once
// A form: a top-level window with an optional menu bar over the client area
// where its controls are placed.
#include <QWidget>
#include <string>

#include "platform/qt/views.h"
#include "platform/ui/forms.h"

class QMenuBar;

namespace plat::ui::qt {

class FormView : public QWidget, public View {
 public:
  FormView(QtDriver& driver, Form* form);
  QWidget* Widget() override { return this; }
  QWidget* Host() override { return client_; }
  Form* F() const { return static_cast<Form*>(ctl_); }
  QMenuBar* MenuBar() const { return menuBar_; }
  // Creates or removes the menu bar; true when that changed.
  bool SetMenuBar(bool present);
  // What the menu bar was last filled from (its top items).
  std::string menuSignature;

 protected:
  Surface SurfaceKind() const override { return Surface::Window; }
  void SyncGeometry() override;
  void SyncVisible() override;
  void SyncCaption() override;
  void SyncColor() override;
  void SyncOwn(Prop p) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void ApplyFlags();
  void Layout();
  void ShowWindow();
  QWidget* client_;
  QMenuBar* menuBar_ = nullptr;
};

}  // namespace plat::ui::qt
