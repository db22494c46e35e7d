// A report module on the layer for the layer's tests, built once per row
// (QZ_TEST_REPORT_ROW). Its run depends on the caption:
//   "throw"   throws (the frame must still undo every step);
//   "nested"  runs Execute once more inside, captioned "probe";
//   "probe"   confirms at once;
//   any other shows FormTestReport: the year (EditYear), the organisation
//             (EditOrg, chosen in the directory by BitBtnFirm) and
//             BitBtnOK / BitBtnCancel; OK confirms with the year typed.
// TestProbe hands back what every run saw, one line each.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "library/dialogs/QzForm.h"
#include "modules/common/reports/ReportModule.h"
#include "modules/common/reports/tests/test_certificates.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"

namespace {

namespace ui = plat::ui;

class TFormTestReport : public TQzFormMain {
 public:
  TFormTestReport(THeadVar& var, const std::string& caption) : TQzFormMain(nullptr), var_(var) {
    SetName("FormTestReport");
    SetCaption(caption);
    SetClientSize(360, 120);
    EditYear = Add<ui::Edit>("EditYear", 8, 8, 80);
    EditYear->SetText(var.Year);
    EditOrg = Add<ui::Edit>("EditOrg", 100, 8, 250);
    EditOrg->SetText(var.OrgCode);
    auto* firm = Add<ui::BitBtn>("BitBtnFirm", 8, 40, 100);
    firm->SetCaption("Организация"_cp);
    firm->OnClick = [this](ui::Object*) {
      std::string code = var_.OrgCode;
      if (var_.Gavro08aDll.Get() && var_.Gavro08aDll.Get()->ExecuteCard(code)) {
        var_.OrgCodeSet(code);
        EditOrg->SetText(code);
      }
    };
    auto* ok = Add<ui::BitBtn>("BitBtnOK", 150, 80, 90);
    ok->SetCaption("OK");
    ok->ModalResult = ui::mrOk;
    auto* cancel = Add<ui::BitBtn>("BitBtnCancel", 250, 80, 90);
    cancel->SetCaption("Отмена"_cp);
    cancel->ModalResult = ui::mrCancel;
  }
  ui::Edit* EditYear;
  ui::Edit* EditOrg;

 private:
  template <class T>
  T* Add(const char* name, int left, int top, int width) {
    auto* c = new T(this);
    c->SetName(name);
    c->SetParent(this);
    c->SetBounds(left, top, width, 24);
    return c;
  }
  THeadVar& var_;
};

class TTestReport : public TReportModule {
 public:
  TTestReport() : TReportModule(*ReportRowOf(QZ_TEST_REPORT_ROW)) {}

  const TCertificateCodes* CertificateCodes() const override { return &reports_test::kCertificateCodes; }

  bool Run(const std::string& caption) override {
    char line[256];
    std::snprintf(line, sizeof line, "run %s directory=%p count=%u org=%s year=%s period=%s\r", caption.c_str(),
                  static_cast<void*>(Var.Gavro08aDll.Get()), unsigned(Var.Gavro08aDll.Count()), Var.OrgCode.c_str(),
                  Var.Year.c_str(), Var.Period.c_str());
    Probe += line;
    if (caption == "throw") throw std::runtime_error("test run failed");
    if (caption == "probe") return true;
    if (caption == "nested") {
      char texts[6][1024] = {};
      char* const buffers[6] = {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
      return ExecuteExport("probe", buffers) != 0;
    }
    TFormTestReport form(Var, caption);
    if (form.ShowModal() != ui::mrOk) return false;
    Var.Year = form.EditYear->Text();
    return true;
  }

  std::string Probe;
};

}  // namespace

QZ_REPORT_MODULE(TTestReport)

QZ_EXPORT void TestProbe(char* buffer) { ReportPut(buffer, QzThisModuleAs<TTestReport>().Probe); }
