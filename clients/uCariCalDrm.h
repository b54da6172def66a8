#pragma once
// uCariCalDrm3

#include "clients/DefinitionList.h"

namespace kv {

class TfrmCariCalDrm : public TanimListesi
{
    Q_OBJECT
public:
    explicit TfrmCariCalDrm(QWidget *parent = nullptr);
    /// The text field (the list's one field).
    UpperLineEdit *txtCalismaDurumu() const { return txtAdi; }
};

} // namespace kv
