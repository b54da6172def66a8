#pragma once
// uCariTipi3

#include "clients/DefinitionList.h"

namespace kv {

class TfrmCariTipi : public TanimListesi
{
    Q_OBJECT
public:
    explicit TfrmCariTipi(QWidget *parent = nullptr);
    /// The text field (the list's one field).
    UpperLineEdit *txtCariTipi() const { return txtAdi; }
};

} // namespace kv
