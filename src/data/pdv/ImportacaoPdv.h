#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Connection;

// What a point-of-sale installation sends back (its sales with items and
// receivables, transfers, inventories, the clients and referrers it
// changed), read from a folder of exchange files (IntercambioPdv) into the
// tables: the data side of the window "Receber Dados".
//
// A remittance is all or nothing: the files of one folder are loaded in one
// transaction; a row that cannot be stored (a value that is no value of its
// column, a refusal of the database, a sale, item or receivable whose id
// lies outside the sending point of sale's range) rolls everything back.
class ImportacaoPdv {
public:
    // The ids a point of sale gives its sales, items and receivables.
    struct FaixaIds {
        qint64 inicial = 0;
        qint64 final = 0;
        bool contem(qint64 id) const { return id >= inicial && id <= final; }
    };

    explicit ImportacaoPdv(Connection &conexao) : m_conexao(conexao) {}

    // The names of the files a remittance may hold (the archive's entries
    // are checked against them).
    static QStringList ArquivosEsperados();

    // The ranges of the registered points of sale, all of them, or those
    // whose mail account is `remetente` (case ignored).
    std::vector<FaixaIds> FaixasPontosVenda(const QString &remetente = QString());

    // The name of the point of sale whose mail account is `remetente` (case
    // ignored); empty when no point of sale has it.
    QString PontoVendaDoRemetente(const QString &remetente);

    // Imports the folder (the Part's order and memo lines, through
    // `informar`). Sales, items and receivables must lie in one of `faixas`.
    // Returns true when the remittance was committed; false after its error
    // was reported (nothing stored).
    bool ImportarPasta(const QString &pasta, const std::vector<FaixaIds> &faixas,
                       const std::function<void(const QString &linha)> &informar);

    // The point of sale's closing report of the folder ("fechamento.dat"),
    // when there is one.
    static std::optional<QString> Fechamento(const QString &pasta);

    // Loads a plain (unscrambled) text file of sales into OVN_VENDAS, adding
    // new ids and updating known ones, in one transaction; the rows loaded.
    int ImportarVendasTexto(const QString &arquivo, const std::vector<FaixaIds> &faixas);

    // Writes the readable copy "_" + name of each exchange file present in
    // the folder; the names opened.
    static QStringList AbrirArquivos(const QString &pasta);

private:
    Connection &m_conexao;
};
