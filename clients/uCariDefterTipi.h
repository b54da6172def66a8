#pragma once
// uCariDefterTipi3

#include "clients/DefinitionList.h"

namespace kv {

class TfrmCariDefterTipi : public TanimListesi
{
    Q_OBJECT
public:
    explicit TfrmCariDefterTipi(QWidget *parent = nullptr);
    /// The text field (the list's one field).
    UpperLineEdit *txtDefterTipi() const { return txtAdi; }
};

} // namespace kv
