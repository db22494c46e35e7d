/*
 * Builds the splash window's whole face in the constructor and leaves only the answer to a click
 * to the derived window, through TitulClick. The order carries the layout: the client area is
 * sized first, the panel fills it, and the sign and version label are then placed from sizes and
 * positions already set.
 */
#include "modules/common/titul/TitulView.h"

#include <initializer_list>

#include "platform/codepage.h"

using namespace plat::ui;

namespace {

Font LabelFont(int height) {
  Font f;
  f.name = "Arial";
  f.height = height;
  f.style = fsBold | fsItalic;
  f.color = clr::White;
  return f;
}

}  // namespace

TTitulForm::TTitulForm(Component* owner, std::string_view name, int width, int height) : Form(owner) {
  SetName("FormTitul");
  SetBorderStyle(BorderStyle::None);
  BorderIcons = 0;
  Position = FormPosition::ScreenCenter;
  KeyPreview = true;
  Bitmap picture;
  picture.LoadFromJpegData(TitulPictureJpeg());
  picture.Name = "Titul";
  // One zero is enough to drop both given sizes: 640 x 0 takes the picture's width and height. An
  // empty picture gives 480 x 300 instead.
  if (width == 0 || height == 0) {
    width = picture.Empty() ? 480 : picture.Width();
    height = picture.Empty() ? 300 : picture.Height();
  }
  SetClientSize(width, height);

  Panel1 = new Panel(this);
  Panel1->SetName("Panel1");
  Panel1->SetParent(this);
  Panel1->SetBevels(Bevel::None, Bevel::None);
  Panel1->SetAlign(Align::Client);

  ImageTitul = new Image(this);
  ImageTitul->SetName("ImageTitul");
  ImageTitul->SetParent(Panel1);
  ImageTitul->SetAlign(Align::Client);
  ImageTitul->Stretch = true;
  ImageTitul->Center = true;
  ImageTitul->SetPicture(picture);

  Bitmap logo;
  logo.LoadFromJpegData(TitulLogoJpeg());
  logo.Name = "Logo";
  // its white ground is see-through; JPEG leaves it only nearly white
  for (int y = 0; y < logo.Height(); ++y)
    for (int x = 0; x < logo.Width(); ++x)
      if (const Color c = logo.Pixel(x, y); (c & 0xFF) > 235 && ((c >> 8) & 0xFF) > 235 && ((c >> 16) & 0xFF) > 235)
        logo.SetPixel(x, y, clr::White);
  // Only one exact colour is see-through, hence the pass above: a pixel of 240, 240, 236 becomes
  // white, while one with any channel at 235 keeps its colour.
  logo.TransparentColor = clr::White;
  ImageLogo = new Image(this);
  ImageLogo->SetName("ImageLogo");
  ImageLogo->SetParent(Panel1);
  ImageLogo->Transparent = true;
  ImageLogo->SetPicture(logo);
  ImageLogo->SetBounds(ClientWidth() - logo.Width() - 8, 8, logo.Width(), logo.Height());
  ImageLogo->SetAnchors(akTop | akRight);

  LabelName = new Label(this);
  LabelName->SetName("LabelName");
  LabelName->SetParent(Panel1);
  LabelName->SetFont(LabelFont(28));
  LabelName->SetColor(clr::Green);
  LabelName->SetAlignment(Alignment::Center);
  LabelName->SetCaption(name);
  LabelName->SetAlign(Align::Bottom);

  LabelVersion = new Label(this);
  LabelVersion->SetName("LabelVersion");
  LabelVersion->SetParent(Panel1);
  LabelVersion->SetFont(LabelFont(14));
  LabelVersion->SetColor(clr::Green);
  LabelVersion->SetCaption(" Версия "_cp);
  LabelVersion->SetLeft(0);
  // Reads LabelName's top and this label's own height, so it comes after LabelName is aligned and
  // this font is set.
  LabelVersion->SetTop(LabelName->Top() - LabelVersion->Height());
  LabelVersion->SetAnchors(akLeft | akBottom);

  for (Control* c : std::initializer_list<Control*>{ImageTitul, ImageLogo, LabelName, LabelVersion})
    c->OnClick = [this](Object* s) { TitulClick(s); };
}
