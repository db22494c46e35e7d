/*
 * Keeps a card's edits and its model in step. A typed change passes through Command, which runs
 * the model's rule and then shows the whole model again, while showing_ keeps the texts written by
 * BoxesShow from being taken for typing.
 */
#include "modules/common/documents/ModelForm.h"

#include "modules/common/RefControls.h"
#include "platform/ui/forms.h"

namespace lumev {

namespace ui = plat::ui;

ui::Label* LabelAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                   int left, int top, int width) {
  return RefLabelAt(owner, parent, name, caption, left, top, width);
}

ui::GroupBox* GroupAt(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                      int left, int top, int width, int height) {
  auto* g = new ui::GroupBox(owner);
  g->SetName(name);
  g->SetParent(parent);
  g->SetBounds(left, top, width, height);
  g->SetCaption(caption);
  return g;
}

// Both handlers call the virtual FromModel, and the derived class is already destroyed here, so
// they are dropped before the base destructors run.
TModelForm::~TModelForm() {
  OnShow = nullptr;
  OnActivate = nullptr;
}

void TModelForm::ShowsModel(ui::WinControl* first) {
  OnShow = [this](ui::Object*) { FromModel(); };
  OnActivate = [this, first](ui::Object*) {
    FromModel();
    if (first->CanFocus()) first->SetFocus();
  };
  // Runs at once, so the derived form calls ShowsModel only after creating the controls its
  // FromModel writes to.
  FromModel();
}

void TModelForm::Command(const std::function<void()>& run) {
  // Cleared first, so a name left by an earlier command cannot move the focus now.
  Focused().clear();
  run();
  FromModel();
  if (Focused().empty()) return;
  if (auto* c = dynamic_cast<ui::WinControl*>(FindDeep(Focused())); c && c->CanFocus()) c->SetFocus();
}

ui::Edit* TModelForm::Box(ui::WinControl* parent, std::string_view name, int left, int top, int width,
                          std::string& text, std::function<void(std::string_view)> set, bool readOnly) {
  ui::Edit* e = RefEditAt(this, parent, name, left, top, width, readOnly);
  // The address of the text is kept here and in the handler, so the model's string must stay in
  // place as long as the edit can use it.
  boxes_.push_back({e, &text});
  e->OnChange = [this, e, &text, set = std::move(set)](ui::Object*) {
    if (showing_) return;
    Command([&] {
      if (set) set(e->Text());
      else text = e->Text();
    });
  };
  return e;
}

void TModelForm::BoxesShow() {
  // The earlier value is put back rather than false, so a call made while showing_ is already set
  // does not end the muting early.
  const bool was = showing_;
  showing_ = true;
  for (const TBox& box : boxes_) box.Edit->SetText(*box.Text);
  showing_ = was;
}

}  // namespace lumev
