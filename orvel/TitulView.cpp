#include "orvel/TitulView.h"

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

TTitulView TitulViewMake(Form* form, std::string_view name, NotifyEvent onClick) {
  TTitulView v;
  Bitmap picture;
  picture.LoadFromJpegData(TitulPictureJpeg());
  picture.Name = "Titul";

  v.Panel1 = new Panel(form);
  v.Panel1->SetName("Panel1");
  v.Panel1->SetParent(form);
  v.Panel1->SetBevels(Bevel::None, Bevel::None);
  v.Panel1->SetAlign(Align::Client);

  v.ImageTitul = new Image(form);
  v.ImageTitul->SetName("ImageTitul");
  v.ImageTitul->SetParent(v.Panel1);
  v.ImageTitul->SetAlign(Align::Client);
  v.ImageTitul->Stretch = true;
  v.ImageTitul->Center = true;
  v.ImageTitul->SetPicture(picture);

  Bitmap logo;
  logo.LoadFromJpegData(TitulLogoJpeg());
  logo.Name = "Logo";
  // its white ground is see-through; JPEG leaves it only nearly white
  for (int y = 0; y < logo.Height(); ++y)
    for (int x = 0; x < logo.Width(); ++x)
      if (const Color c = logo.Pixel(x, y); (c & 0xFF) > 235 && ((c >> 8) & 0xFF) > 235 && ((c >> 16) & 0xFF) > 235)
        logo.SetPixel(x, y, clr::White);
  logo.TransparentColor = clr::White;
  v.ImageLogo = new Image(form);
  v.ImageLogo->SetName("ImageLogo");
  v.ImageLogo->SetParent(v.Panel1);
  v.ImageLogo->Transparent = true;
  v.ImageLogo->SetPicture(logo);
  v.ImageLogo->SetBounds(form->ClientWidth() - logo.Width() - 8, 8, logo.Width(), logo.Height());
  v.ImageLogo->SetAnchors(akTop | akRight);

  v.LabelName = new Label(form);
  v.LabelName->SetName("LabelName");
  v.LabelName->SetParent(v.Panel1);
  v.LabelName->SetFont(LabelFont(28));
  v.LabelName->SetColor(clr::Green);
  v.LabelName->SetAlignment(Alignment::Center);
  v.LabelName->SetCaption(name);
  v.LabelName->SetAlign(Align::Bottom);

  v.LabelVersion = new Label(form);
  v.LabelVersion->SetName("LabelVersion");
  v.LabelVersion->SetParent(v.Panel1);
  v.LabelVersion->SetFont(LabelFont(14));
  v.LabelVersion->SetColor(clr::Green);
  v.LabelVersion->SetCaption(" Версия "_cp);
  v.LabelVersion->SetLeft(0);
  v.LabelVersion->SetTop(v.LabelName->Top() - v.LabelVersion->Height());
  v.LabelVersion->SetAnchors(akLeft | akBottom);

  for (Control* c : std::initializer_list<Control*>{v.ImageTitul, v.ImageLogo, v.LabelName, v.LabelVersion})
    c->OnClick = onClick;
  return v;
}
