#pragma once
// "RAPOR DİZAYN": the delivered layouts in their groups; a click opens the
// layout designer on the item's file.

#include <QDialog>

#include <functional>

class QToolBox;
class QListWidget;
class QListWidgetItem;

namespace kv {

class TfrmRaporDizayn : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRaporDizayn(QWidget *parent = nullptr);

    /// The navigation bar: one page per group ("Cari", "Kasa", "Hesap",
    /// "Ortak Listeler", "Makbuz"), one item per layout.
    QToolBox *nbRaporlar;

    /// The list of a group, or nullptr.
    QListWidget *grup(const QString &baslik) const;
    /// The component of an item caption ("Cari Ekstre A4" -> "rpCariEkstre"); empty when unknown.
    QString bilesen(const QString &baslik) const;
    /// What a click on an item does: the designer on its file. False when the
    /// caption is unknown or the designer did not save.
    bool ogeTikla(const QString &baslik);

    /// Opens the designer for a component (kv::raporTasarla); tests replace it.
    static std::function<bool(const QString &bilesen, QWidget *parent)> &tasarimci();

private:
    void itemActivated(QListWidgetItem *item);
};

} // namespace kv
