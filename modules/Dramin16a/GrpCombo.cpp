#include "modules/Dramin16a/GrpCombo.h"

#include <algorithm>
#include <vector>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/common/formats/PersonnelMain.h"

namespace ui = plat::ui;

namespace {

constexpr char kSep = TGrpComboBox::kSeparator;

std::string Item(std::string_view image, std::string_view key, std::string_view name) {
  return std::string(1, kSep) + std::string(image) + kSep + std::string(key) + kSep + std::string(name);
}

const std::string kPlaceholder = Item("", "", "");

}  // namespace

TGrpComboBox::TGrpComboBox(ui::Panel* host) {
  Box = new ui::ComboBox(host->Owner());
  Box->SetName(host->Name() + "GrpComboBox");
  Box->SetParent(host);
  Box->Style = ui::ComboStyle::OwnerDrawFixed;
  Box->ItemHeight = 18;
  Box->SetBounds(0, 0, host->ClientWidth(), 24);
  Box->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  Box->OnDrawItem = [this](ui::WinControl*, int index, ui::Rect rect, unsigned) { DrawItem(index, rect); };
  Box->OnClick = [this](ui::Object*) { BoxClick(); };
  Box->OnCloseUp = [this](ui::Object*) { BoxCloseUp(); };
  Box->OnDropDown = [this](ui::Object*) { BoxDropDown(); };
}

TGrpComboBox::~TGrpComboBox() {
  OnChange = nullptr;
  OnPathChange = nullptr;
  if (Box) {
    Box->OnDrawItem = nullptr;
    Box->OnClick = nullptr;
    Box->OnCloseUp = nullptr;
    Box->OnDropDown = nullptr;
  }
}

std::string TGrpComboBox::ItemKey(const std::string& item) {
  const std::vector<std::string> parts = StrFieldsLed(item);
  return parts.size() > 1 ? parts[1] : std::string();
}

int TGrpComboBox::Level() const { return Box->ItemIndex(); }
int TGrpComboBox::Levels() const { return Box->Items().Count(); }

void TGrpComboBox::Refresh() {
  plat::StringList& items = Box->Items();
  std::vector<std::string> keys;
  items.BeginUpdate();
  items.Clear();
  if (!Path.empty())
    for (const std::string& key : StrFieldsLed(Path))
      if (!key.empty()) {
        keys.push_back(key);
        items.Add(kPlaceholder);
      }
  items.EndUpdate();
  if (Use != nullptr && !keys.empty()) {
    std::vector<bool> filled(keys.size(), false);
    std::size_t left = keys.size();
    TQzBase record;
    record.Assign(Use->FileName);
    if (record.BaseOpen()) {
      if (record.RecordGo(Use->HeaderCount))
        while (left > 0 && record.RecordNext() && record.RecordRead()) {
          if (!record.FieldFind(vantor::kGroupKey)) continue;
          const std::string key = record.FieldValueGet();
          const auto at = std::find(keys.begin(), keys.end(), key);
          if (at == keys.end()) continue;
          const std::size_t i = std::size_t(at - keys.begin());
          if (filled[i]) continue;
          filled[i] = true;
          --left;
          items.Set(int(i), Item("0", key, record.FieldGet(vantor::kGroupName, "")));
        }
      record.BaseClose();
    }
  }
  Box->SetItemIndex(items.Count() - 1);
  Click();
}

void TGrpComboBox::DrawItem(int index, ui::Rect rect) {
  ui::Canvas& canvas = Box->GetCanvas();
  canvas.FillRect(rect);
  const std::string item = index >= 0 && index < Box->Items().Count() && !Box->Items()[index].empty()
                               ? Box->Items()[index]
                               : kPlaceholder;
  const std::vector<std::string> parts = StrFieldsLed(item);
  const int image = parts.empty() || parts[0].empty() ? -1 : std::atoi(parts[0].c_str());
  const std::string name = item.substr(item.rfind(kSep) + 1);
  ui::Bitmap* bitmap = nullptr;
  ui::Color colour = 0;
  int size = 0;
  if (Images.Find(image, bitmap, colour) && bitmap != nullptr) {
    canvas.DrawTransparent(rect.left + 1 + 8 * index, rect.top + 1, *bitmap, colour, rect);
    size = bitmap->Width();
  }
  // each level indented by 8 pixels
  canvas.TextOut(rect.left + 8 * index + size + 2, rect.top + 1, name);
}

void TGrpComboBox::BoxDropDown() {
  if (dropDepth_ == 0) pending_ = 0;
  ++dropDepth_;
}

void TGrpComboBox::BoxClick() {
  if (dropDepth_ > 0) ++pending_;
  else DoChange();
}

void TGrpComboBox::BoxCloseUp() {
  if (dropDepth_ > 0) --dropDepth_;
  if (dropDepth_ == 0 && pending_ > 0) {
    pending_ = 0;
    Click();
  }
}

void TGrpComboBox::Click() { DoChange(); }

void TGrpComboBox::DoChange() {
  if (OnChange) OnChange();
}

void TGrpComboBox::DoPathChange() {
  if (OnPathChange) OnPathChange();
}

void TGrpComboBox::LevelEnter(int image, const std::string& key, const std::string& name) {
  plat::StringList& items = Box->Items();
  int found = -1;
  for (int i = 0; i < items.Count() && found < 0; ++i)
    if (ItemKey(items[i]) == key) found = i;
  if (found < 0) {
    found = items.Add(Item(std::to_string(image), key, name));
    Path += kSep + key;
  }
  Box->SetItemIndex(std::max(found, 0));
  Click();
}

void TGrpComboBox::LevelUp() {
  Box->SetItemIndex(std::max(Box->ItemIndex() - 1, 0));
  Click();
}

void TGrpComboBox::PathCut(std::string& key) {
  plat::StringList& items = Box->Items();
  const int selected = Box->ItemIndex();
  while (selected >= 0 && selected < items.Count() - 1) {
    items.Delete(selected + 1);
    const std::size_t at = Path.rfind(kSep);
    if (at == std::string::npos) break;
    key = Path.substr(at + 1);
    Path.erase(at);
  }
  Box->SetItemIndex(selected);
  DoPathChange();
}
