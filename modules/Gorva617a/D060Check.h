#pragma once
// The check of the calculation document that "Сохранить" (and "Фа&йл")
// runs before anything is saved or written: true when no check failed. It
// may trim fields under the change lock and leaves where the focus should go
// in the model's Focus. The checks of the calculation come with the XML
// return; until then every document passes.

class TD060Model;

bool D060CheckDocument(TD060Model& model);
