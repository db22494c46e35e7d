#pragma once
// The face both programs' splash windows share: the suite's picture filling
// a panel over the client area, the maker's sign in its upper right corner,
// the program's name at the bottom and the version label above it on the
// left, white bold italic on green. The pictures are kept with the programs
// as their JPEG bytes.
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

// A splash window with that face: borderless, centred, keys seen by the
// form first. A click on any of its pictures or labels goes to TitulClick.
class TTitulForm : public plat::ui::Form {
 public:
  // The client area is width x height; 0 x 0 takes the picture's own size.
  TTitulForm(plat::ui::Component* owner, std::string_view name, int width = 0, int height = 0);

  plat::ui::Panel* Panel1;
  plat::ui::Image* ImageTitul;  // the picture, stretched over the panel
  plat::ui::Image* ImageLogo;   // the sign, its white ground see-through
  plat::ui::Label* LabelName;
  plat::ui::Label* LabelVersion;

 protected:
  virtual void TitulClick(plat::ui::Object* sender) = 0;
};

// The pictures (JPEG).
std::string_view TitulPictureJpeg();
std::string_view TitulLogoJpeg();
