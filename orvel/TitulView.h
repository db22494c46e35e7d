#pragma once
// The face both programs' splash windows share: the suite's picture filling
// a panel over the client area, the maker's sign in its upper right corner,
// the program's name at the bottom and the version label above it on the
// left, white bold italic on green. The pictures are kept with the programs
// as their JPEG bytes.
#include <string_view>

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

struct TTitulView {
  plat::ui::Panel* Panel1;
  plat::ui::Image* ImageTitul;  // the picture, stretched over the panel
  plat::ui::Image* ImageLogo;   // the sign, its white ground see-through
  plat::ui::Label* LabelName;
  plat::ui::Label* LabelVersion;
};

// Places the face on the form (its client size set before); a click on any
// of its pictures or labels goes to onClick.
TTitulView TitulViewMake(plat::ui::Form* form, std::string_view name, plat::ui::NotifyEvent onClick);

// The pictures (JPEG).
std::string_view TitulPictureJpeg();
std::string_view TitulLogoJpeg();
