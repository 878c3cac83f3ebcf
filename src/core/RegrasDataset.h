#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <vector>

class Dataset;
class TdtmSistema;

// The rules that the data modules' datasets share, declared once per
// dataset in the module's constructor, in the order they should run:
//
//   RegrasDataset(tblVendas).Id("ID_VENDA", "OVN_VENDAS").Codigo("CD_VENDA", "OVN_VENDAS").Carimbo();
//   RegrasDataset(tblVendasProdutos).Id("ID_ITEM", "OVN_VENDAS_PRODUTOS").MestreAntes(tblVendas).Carimbo();
//   RegrasDataset(tblSeries).Id("ID_SERIE", "OVN_SERIES").Padrao("CD_SERIE", "A-1").Padrao("TP_SITUACAO", "A")
//       .Carimbo();
//
// Ids and defaults fill a new row without counting as a change of the user
// (an untouched new row is dropped when the user leaves it; "Confirmar"
// still posts it); they run before the dataset's OnNewRecord and
// AfterInsert, which see them. Codes and stamps run after BeforePost, so a
// BeforePost that refuses the post consumes no number. Rules with a real
// decision stay in the module's own events.
class RegrasDataset {
public:
    // `sistema`: the system data module whose counters, numbering and login
    // the rules use (the one of the run by default).
    explicit RegrasDataset(Dataset &dataset, TdtmSistema *sistema = nullptr);

    // A new row takes `campo` from TdtmSistema.GerarID(chave).
    RegrasDataset &Id(const QString &campo, const QString &chave);
    // Posting a new row writes into `campo` the number that
    // TdtmSistema.GerarNumero(chave) gives, when the key numbers
    // automatically (a manual key leaves the typed code).
    RegrasDataset &Codigo(const QString &campo, const QString &chave);
    // The same, on any post while `campo` is empty (the sale, the manifest).
    RegrasDataset &CodigoSeVazio(const QString &campo, const QString &chave);
    // Every post stamps ID_USUARIO with the logged user and DT_ATUALIZACAO
    // with the workstation's date and time.
    RegrasDataset &Carimbo();
    // Every post stamps DT_ATUALIZACAO alone (tables whose ID_USUARIO is
    // their own key, or that carry no user).
    RegrasDataset &CarimboData();
    // Inserting while `mestre` is being inserted posts it and puts it back in
    // edit first, so the new row can carry its key (and a numbered master
    // gets its code).
    RegrasDataset &MestreAntes(Dataset &mestre);
    // A new row's value of `campo`: fixed, or read when the row is made.
    RegrasDataset &Padrao(const QString &campo, const QVariant &valor);
    RegrasDataset &Padrao(const QString &campo, std::function<QVariant()> valor);
    // A row still named by other rows is never deleted: Delete() is refused
    // as a foreign key refuses it (the connection's handler tells the
    // integrity violation; the base windows show their own refusal text)
    // while a row of a `tabela` holds this row's `campo` in its `coluna`
    // (named as `campo` when empty). Checked in the delete's transaction, so
    // a cascade that deleted the row's details first is seen.
    struct Uso {
        QString tabela;
        QString coluna;
    };
    RegrasDataset &EmUso(const QString &campo, std::initializer_list<Uso> usos);

private:
    void codigo(const QString &campo, const QString &chave, bool soVazio);

    Dataset &m_dataset;
    TdtmSistema *m_sistema;
};
