// The Qt driver: captions fitted to their controls, and the texts that do
// not fit.
#include "platform/qt/qtdriver.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/qt/formview.h"
#include "platform/qt/paint.h"
#include "platform/qt/qtdriver.h"
#include "platform/qt/views.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/headless.h"
#include "platform/ui/menus.h"

namespace plat::ui::qt {

// ---------------------------------------------------------------- captions

void QtDriver::RefitLater(Control* parent) {
  View* pv = ViewOf(parent);
  if (!pv) return;
  refit_.insert(pv);
  PostFlush();
}

namespace {

// A tool bar whose buttons run past its end packs them closer, in their
// order: each captioned button gives up what it has beyond its caption and
// a small margin, in proportion, as much as the bar lacks. Those that still
// do not fit leave the row for a menu under a button at its end, where their
// captions show whole.
template <class Item>
void PackBar(QtDriver& driver, QWidget* bar, std::vector<Item>& items) {
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.r.left() < b.r.left(); });
  int end = 0, spare = 0;
  std::vector<int> spares;
  for (const Item& it : items) {
    end = std::max(end, it.r.left() + it.r.width());
    const int need = it.v->WidthForTexts();
    spares.push_back(need > 0 ? std::max(0, it.r.width() - need - 4) : 0);
    spare += spares.back();
  }
  const int lack = std::min(spare, end - bar->width());
  auto* more = bar->findChild<QToolButton*>(QStringLiteral("qz_more"), Qt::FindDirectChildrenOnly);
  const bool overflows = end - spare > bar->width();
  int room = bar->width();
  if (overflows) {
    if (!more) {
      more = new QToolButton(bar);
      more->setObjectName(QStringLiteral("qz_more"));
      more->setAutoRaise(true);
      more->setPopupMode(QToolButton::InstantPopup);
      more->setArrowType(Qt::DownArrow);
      more->setMenu(new QMenu(more));
    }
    const int h = items.empty() ? bar->height() : items.front().r.height();
    more->setGeometry(bar->width() - 16, items.empty() ? 0 : items.front().r.top(), 16, h);
    more->show();
    more->raise();
    more->menu()->clear();
    room -= 16;
  } else if (more) {
    more->hide();
  }
  int x = items.empty() ? 0 : items.front().r.left(), given = 0, taken = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    QRect r = items[i].r;
    if (lack > 0) {
      // what the buttons so far give, rounded so that the last gives the rest
      given += spares[i];
      const int upto = static_cast<int>(static_cast<long long>(lack) * given / spare);
      r = QRect(x, r.top(), r.width() - (upto - taken), r.height());
      taken = upto;
      x = r.left() + r.width();
    }
    View* v = items[i].v;
    const bool out = overflows && r.left() + r.width() > room;
    v->SetOverflowed(out);
    if (out && more && !v->Texts().empty()) {
      Control* c = v->Ctl();
      QAction* a = more->menu()->addAction(ToQ(v->Texts().front().text));
      a->setEnabled(c->Enabled());
      QPointer<QWidget> alive(v->Widget());
      QObject::connect(a, &QAction::triggered, more, [&driver, c, alive] {
        if (alive && driver.ControlAt(alive) == c) driver.Deliver([c] { c->UserClick(); });
      });
    }
    QWidget* w = v->Widget();
    if (w->geometry() != r) {
      View::Hush quiet(*v);
      w->setGeometry(r);
    }
  }
}

}  // namespace

// The model keeps the geometry it was given; a caption wider than its
// control in the faces installed here widens the control's widget into the
// free room beside it (the side its text is aligned to first), up to the
// nearest control level with it or the parent's edge.
void QtDriver::Refit(View* pv) {
  auto* parent = dynamic_cast<WinControl*>(pv->Ctl());
  if (!parent) return;
  QWidget* host = pv->Host();
  struct Item {
    View* v;
    QRect r;
  };
  std::vector<Item> items;
  for (Control* c : parent->Controls())
    if (View* v = ViewOf(c); v && c->Visible() && !v->PlacedByParent() && v->Widget()->parentWidget() == host)
      items.push_back({v, ToQRect(c->BoundsRect())});
  if (parent->GetKind() == Kind::ToolBar) {
    PackBar(*this, host, items);
    return;
  }
  for (Item& it : items) {
    const View::Grow grow = it.v->Growth();
    if (grow == View::Grow::None) continue;
    const int need = it.v->WidthForTexts();
    // a windowed control lying over the far part of a caption of a control
    // without a window (a label) hides that part: the room left is before it
    const bool under = !dynamic_cast<WinControl*>(it.v->Ctl()) && grow != View::Grow::Both;
    QRect own = it.r;
    if (under && need > 0) {
      // the rows its lines take, the width they need
      int rowsTop = own.height(), rowsBottom = 0;
      for (const TextRoom& t : it.v->Texts()) {
        rowsTop = std::min(rowsTop, t.box.top());
        rowsBottom = std::max(rowsBottom, t.box.top() + t.box.height());
      }
      const int h = std::max(0, rowsBottom - rowsTop);
      const QRect text = grow == View::Grow::Right ? QRect(own.left(), own.top() + rowsTop, need, h)
                                                   : QRect(own.right() + 1 - need, own.top() + rowsTop, need, h);
      for (const Item& o : items) {
        if (&o == &it || !dynamic_cast<WinControl*>(o.v->Ctl()) || !o.r.intersects(text)) continue;
        if (grow == View::Grow::Right && o.r.left() > own.left()) own.setRight(std::min(own.right(), o.r.left() - 1));
        if (grow == View::Grow::Left && o.r.right() < own.right()) own.setLeft(std::max(own.left(), o.r.right() + 1));
      }
    }
    const int more = need - own.width();
    if (more > 0) {
      int left = 0, right = host->width();
      for (const Item& o : items) {
        if (&o == &it || o.r.bottom() < own.top() || o.r.top() > own.bottom()) continue;
        // one placed over it by design is no neighbour, unless it hides its caption
        if (o.r.intersects(it.r) && !(own != it.r && dynamic_cast<WinControl*>(o.v->Ctl()))) continue;
        if (o.r.left() > own.right()) right = std::min(right, o.r.left());
        else if (o.r.right() < own.left()) left = std::max(left, o.r.right() + 1);
      }
      const int roomLeft = std::max(0, own.left() - left), roomRight = std::max(0, right - own.left() - own.width());
      int l = 0, r = 0;
      switch (grow) {
        case View::Grow::Right:
          r = std::min(more, roomRight);
          l = std::min(more - r, roomLeft);
          break;
        case View::Grow::Left:
          l = std::min(more, roomLeft);
          r = std::min(more - l, roomRight);
          break;
        default:
          l = std::min(more / 2, roomLeft);
          r = std::min(more - l, roomRight);
          l = std::min(more - r, roomLeft);
          break;
      }
      if (l + r > 0) it.r = own.adjusted(-l, 0, r, 0);
    }
    QWidget* w = it.v->Widget();
    if (w->geometry() != it.r) {
      View::Hush quiet(*it.v);
      w->setGeometry(it.r);
    }
  }
}

namespace {

std::string PathOf(const Control* c) {
  std::string path = c->Name().empty() ? std::string(KindName(c->GetKind())) : Cp1251ToUtf8(c->Name());
  for (const Control* p = c->Parent(); p; p = p->Parent())
    path = (p->Name().empty() ? std::string(KindName(p->GetKind())) : Cp1251ToUtf8(p->Name())) + "." + path;
  return path;
}

}  // namespace

std::vector<TextMisfit> QtDriver::Misfits(Form* form) {
  Flush();
  std::vector<TextMisfit> out;
  View* fv = ViewOf(form);
  if (!fv) return out;
  QWidget* top = fv->Host();
  auto inTop = [top](QWidget* w, const QRect& r) { return r.translated(w->mapTo(top, QPoint(0, 0))); };
  // what a sibling stacked over a caption hides of it: a label only its own
  // captions (it lets what is under it show), any other control all of it
  auto covers = [&](QWidget* s) {
    std::vector<QRect> out;
    auto it = widgets_.find(s);
    View* sv = it == widgets_.end() ? nullptr : it->second;
    if (!sv || !sv->Ctl() || !s->isVisibleTo(top)) return out;
    if (sv->Ctl()->GetKind() == Kind::Label && !s->autoFillBackground()) {
      for (const TextRoom& t : sv->Texts()) out.push_back(inTop(s, t.box));
    } else {
      out.push_back(inTop(s, s->rect()));
    }
    return out;
  };
  std::function<void(WinControl*)> walk = [&](WinControl* parent) {
    for (Control* c : parent->Controls()) {
      View* v = ViewOf(c);
      if (!v) continue;
      QWidget* w = v->Widget();
      if (!w->isVisibleTo(top)) continue;
      for (const TextRoom& t : v->Texts()) {
        const QRect box = inTop(w, t.box);
        QRect shown = inTop(w, t.room & w->rect());
        // what a scroll box's view leaves out is scrolled to, not cut
        bool scrolled = false;
        for (QWidget* p = w->parentWidget(); p && p != top && !scrolled; p = p->parentWidget()) {
          auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
          scrolled = area && area->viewport() == p;
          if (!scrolled) shown &= inTop(p, p->rect());
        }
        if (!scrolled) shown &= top->rect();
        std::string why;
        if (!shown.contains(box)) {
          const QRect seen = shown & box;
          why = "shows " + std::to_string(seen.width()) + "x" + std::to_string(seen.height()) + " of " +
                std::to_string(box.width()) + "x" + std::to_string(box.height()) + " px";
        }
        for (QWidget* x = w; why.empty() && x && x != top; x = x->parentWidget()) {
          const QObjectList& siblings = x->parentWidget()->children();
          for (qsizetype i = siblings.indexOf(x) + 1; why.empty() && i < siblings.size(); ++i) {
            if (!siblings[i]->isWidgetType()) continue;
            auto* s = static_cast<QWidget*>(siblings[i]);
            for (const QRect& r : covers(s))
              if (r.intersects(box)) {
                why = "under " + PathOf(ControlAt(s));
                break;
              }
          }
        }
        if (!why.empty()) out.push_back({PathOf(c), Cp1251ToUtf8(t.text), why});
      }
      if (auto* wc = dynamic_cast<WinControl*>(c)) walk(wc);
    }
  };
  walk(form);
  return out;
}

}  // namespace plat::ui::qt
