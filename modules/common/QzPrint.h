#pragma once
// The suite's printed documents: a file written anew in the print folder,
// then shown with the print program (the document its one argument) or, when
// none is set, with the desktop's opener. Every print of the modules goes
// through it, so a file that cannot be written is told the same way.
#include <functional>
#include <string>

class TQzFile;

// Creates the file `name` anew (an older one replaced), lets `write` fill it
// and closes it. When any file step failed: the message "Внимание!" with
// `failure` (by default "Ошибка создания файла:" and the name cut into lines
// of at most 40 characters, broken after "\" or "_"), nothing shown, false.
// Otherwise the document is shown with `program` (none: the desktop's
// opener) and true.
bool QzDocumentPrint(const std::string& name, const std::string& program, const std::function<void(TQzFile&)>& write,
                     const std::string& failure = {});

// The steps of QzDocumentPrint apart, for a print that decides after writing
// whether its document is shown: the file made, filled and closed (false when
// a file step failed, nothing told), and the failure message.
bool QzDocumentWrite(const std::string& name, const std::function<void(TQzFile&)>& write);
void QzDocumentFailure(const std::string& name, const std::string& failure = {});
