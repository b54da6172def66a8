#pragma once
// The note types ("NOT TÜRÜ TANIMLAMA"): the list of type names the note
// window offers. A note stores the type's text, so renaming or deleting a type
// leaves the notes that carry it as they are; names need not be unique.
// Opened modally from the note window only.

#include "clients/DefinitionList.h"

namespace kv {

class TfrmNotTurTanim : public TanimListesi
{
    Q_OBJECT
public:
    explicit TfrmNotTurTanim(QWidget *parent = nullptr);
    UpperLineEdit *txtNotTurAdi() const { return txtAdi; }
};

} // namespace kv
