#pragma once
// The pieces of the reference pattern's list window that other list windows
// of the suite build theirs from: a menu item and a tool button tied to it,
// the tool bar's layout, the five pictures of the list (sorted up, sorted
// down, normal, in edit, busy; olive see-through), a command's state on its
// controls, the panels shown by their flags, and the activation that refills
// the list.
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/graphics.h"
#include "platform/ui/menus.h"

class TQzColLi;
class TQzBVisIt;
class TQzFormMain;

// A menu item under `parent`; its hint is the caption unless one is given.
plat::ui::MenuItem* RefMenuItem(plat::ui::Component* owner, plat::ui::MenuItem* parent, std::string_view name,
                                std::string_view caption, std::string_view hint = {}, plat::ui::ShortCut shortCut = 0);
// Places the tool buttons side by side, each as wide as its caption.
void RefToolBarFit(plat::ui::ToolBar* bar, const plat::ui::Font& font);
// A tool button on the bar that clicks the item (caption and hint from it);
// without an item, a separator.
plat::ui::ToolButton* RefToolButton(plat::ui::Component* owner, plat::ui::ToolBar* bar, std::string_view name,
                                    plat::ui::MenuItem* item);

// The five pictures as the form's hidden images (Image09, Image90,
// ImageNormal, ImageEdit, ImageBusy) on the panel: `pictures` keeps them and
// `images` receives the controls, by their numbers.
void RefImagesMake(plat::ui::Component* owner, plat::ui::Panel* panel, std::array<plat::ui::Bitmap, 5>& pictures,
                   plat::ui::Image** const (&images)[5]);
// The list's image list over the pictures.
void RefImagesToList(TQzColLi& list, std::array<plat::ui::Bitmap, 5>& pictures);

// The glyph of the buttons that empty a field: a red cross, olive see-through.
plat::ui::Bitmap RefCrossGlyph();

// A command's state onto its menu item (enabled, shortcut) and the buttons
// that call it (none where nullptr).
void RefCommandShow(bool enabled, plat::ui::ShortCut key, plat::ui::MenuItem* item,
                    std::initializer_list<plat::ui::Control*> buttons);

// Shows and enables each panel by its flag, or hides and disables it.
void RefPanelsShow(std::initializer_list<std::pair<plat::ui::Control*, bool>> panels);

// What a list window does when it becomes active: disabled, it refills its
// list from the file and selects the record of kind 0 and `code` again (none
// when absent); then enabled, the list focused, its row events fired and its
// refresh released.
void RefListActivate(plat::ui::Form& form, plat::ui::Panel* panelMain, TQzBVisIt& list, const std::string& code);

// The controls of a dialog or a card's line placed by hand at the given
// place: a label (its text 3 pixels below `top`, in line with an edit there,
// 13 high), an edit (21 high; a read-only one grey and skipped by Tab), a
// button (a pixel higher, 23 high), a radio button; a hint where one is given.
plat::ui::Label* RefLabelAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                            std::string_view caption, int left, int top, int width);
plat::ui::Edit* RefEditAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name, int left,
                          int top, int width, bool readOnly = false, std::string_view hint = {});
plat::ui::Button* RefButtonAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                              std::string_view caption, int left, int top, int width, std::string_view hint = {});
// An edit with its label in front of it ("Label" + the edit's name), the
// label focusing the edit.
plat::ui::Edit* RefLabelledEdit(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view label,
                                std::string_view name, int left, int top, int labelWidth, int width,
                                bool readOnly = false);
plat::ui::RadioButton* RefRadioAt(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                                  std::string_view caption, int left, int top, int width);
// A button of the list windows and cards on a panel, 8 pixels from its top.
plat::ui::BitBtn* RefButton(plat::ui::Component* owner, plat::ui::Panel* panel, std::string_view name,
                            std::string_view caption, std::string_view hint, int left, int width);
// Places the two buttons at the right edge of their panel: cancel `rightGap`
// pixels from the edge, OK 4 pixels left of it.
void RefButtonsFromRight(plat::ui::Panel* panel, plat::ui::BitBtn* ok, plat::ui::BitBtn* cancel, int rightGap = 8);
// The base form's status bar below the panels aligned at the bottom.
void RefStatusBarLast(TQzFormMain& form);
// The buttons grown to their captions: those of the edit panel to the widest
// of them (the panel to fit), OK on the result panel, then both result
// buttons placed from the right again.
void RefButtonsFit(TQzFormMain& form, plat::ui::Panel* edit, plat::ui::BitBtn* ok, plat::ui::BitBtn* cancel,
                   int rightGap = 8);

// A card's buttons: "Сохранить" (the default) and "Отменить" (closing with
// Cancel) from the right of the bottom panel "PanelDown" of `height`, the
// status bar below it; the hints given or the cards' own.
struct TRefCardButtons {
  plat::ui::Panel* Panel;
  plat::ui::BitBtn *OK, *Cancel;
};
TRefCardButtons RefCardButtons(TQzFormMain& form, int height,
                               std::string_view okHint = "Завершить и сохранить все изменения"_cp,
                               std::string_view cancelHint = "Завершить с отменой всех изменений"_cp);

// A calculation card's bottom bar: the card's buttons on a panel 41 high,
// "Отменить" 4 pixels from the right edge, and "Доку&мент" (hint
// "Формирование, просмотр и печать документа") at the left; `ok` and
// `document` run on their clicks.
struct TRefDocumentBar : TRefCardButtons {
  plat::ui::BitBtn* Document;
};
TRefDocumentBar RefDocumentBar(TQzFormMain& form, std::function<void()> ok, std::function<void()> document);

// A panel of the form, aligned as told, with its hint (none when empty);
// `width` sets the width of a panel at a side.
plat::ui::Panel* RefPanel(plat::ui::Component* owner, plat::ui::WinControl* parent, std::string_view name,
                          plat::ui::Align align, std::string_view hint = {}, int width = 0);

// The menus and tool bar of the list windows: "Файл" (choose, a line, cancel
// with Esc) and "Правка" (add with Ins, edit, delete with Del, unlock), set
// as the form's menu, and a flat tool bar with captions: choose and cancel
// (cancel first where told), a separator, then add, edit, delete and unlock,
// each button clicking its menu item. A window derives from it for its
// controls; the items' handlers are the window's.
struct TRefCommandBars {
  plat::ui::MainMenu* MainMenu1 = nullptr;
  plat::ui::MenuItem *MenuFile = nullptr, *MenuFileOK = nullptr, *MenuFileCancel = nullptr;
  plat::ui::MenuItem *MenuEdit = nullptr, *MenuEditAdd = nullptr, *MenuEditEdit = nullptr, *MenuEditDel = nullptr,
                     *MenuEditUnlock = nullptr;
  plat::ui::ToolBar* ToolBar1 = nullptr;
  plat::ui::ToolButton *ToolButtonOK = nullptr, *ToolButtonCancel = nullptr, *ToolButtonAdd = nullptr,
                       *ToolButtonEdit = nullptr, *ToolButtonDel = nullptr, *ToolButtonUnlock = nullptr;
  // The list's pop-up menu, where the window has one.
  plat::ui::PopupMenu* PopupMenu1 = nullptr;
  plat::ui::MenuItem *PopupExit = nullptr, *PopupOK = nullptr, *PopupAdd = nullptr, *PopupEdit = nullptr,
                     *PopupDel = nullptr, *PopupUnlock = nullptr;

  void CommandBarsMake(TQzFormMain& form, std::string_view ok, std::string_view okHint, std::string_view cancel,
                       std::string_view cancelHint, bool cancelFirst = false);
  // The pop-up menu: leave, choose, a line, then the card commands, each
  // clicking its menu item.
  void PopupMake(TQzFormMain& form, std::string_view ok, std::string_view cancel, std::string_view cancelHint);
};
