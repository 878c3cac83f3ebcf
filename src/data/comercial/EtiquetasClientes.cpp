/*
 * Fills an in-memory table of mailing labels from the clients dataset and, for labels by contact,
 * from the contacts dataset. PreencherEtiquetasClientes creates the table with
 * PrepararTabelaEtiquetas when it is not open, empties it and adds blank rows for the sheet
 * position. It then appends rows whose client fields come from copiarCliente and whose street line
 * comes from EnderecoEtiqueta.
 */
#include "data/comercial/EtiquetasClientes.h"

#include "platform/db/Dataset.h"
#include "platform/db/MemTable.h"

using namespace Qt::StringLiterals;

namespace {

// Copies seven client text fields by name and builds TX_ENDERECO. The caller sets TX_CONTATO and
// TX_SETOR.
void copiarCliente(MemTable &etiquetas, Dataset &clientes)
{
    const auto texto = [&clientes](const char16_t *campo) {
        return clientes.FieldByName(QString::fromUtf16(campo)).AsString();
    };
    for (const char16_t *campo : {u"CD_CLIENTE", u"TX_NOME", u"TX_FANTASIA", u"TX_BAIRRO", u"TX_CIDADE", u"TX_ESTADO",
                                  u"TX_CEP"})
        etiquetas.FieldByName(QString::fromUtf16(campo)).SetAsString(texto(campo));
    etiquetas.FieldByName(u"TX_ENDERECO"_s)
        .SetAsString(EnderecoEtiqueta(texto(u"TX_ENDERECO"), texto(u"NR_NUMERO"), texto(u"TX_COMPLEMENTO")));
}

} // namespace

QString EnderecoEtiqueta(const QString &endereco, const QString &numero, const QString &complemento)
{
    // Example: "Rua A", "10" and an empty complement give "Rua A, 10 ", with a trailing blank. An
    // empty number gives "Rua A,  ".
    return endereco + u", "_s + numero + u' ' + complemento;
}

void PrepararTabelaEtiquetas(MemTable &etiquetas)
{
    etiquetas.Close();
    // The field definitions are cleared first, so that calling this again does not define the
    // columns twice.
    etiquetas.ClearFields();
    etiquetas.AddField(u"CD_CLIENTE"_s, FieldType::String, 10);
    for (const char16_t *campo : {u"TX_NOME", u"TX_SETOR", u"TX_FANTASIA", u"TX_ENDERECO", u"TX_BAIRRO", u"TX_CIDADE"})
        etiquetas.AddField(QString::fromUtf16(campo), FieldType::String, 60);
    etiquetas.AddField(u"TX_ESTADO"_s, FieldType::String, 2);
    etiquetas.AddField(u"TX_CEP"_s, FieldType::String, 9);
    etiquetas.AddField(u"TX_CONTATO"_s, FieldType::String, 60);
    etiquetas.Open();
}

void PreencherEtiquetasClientes(MemTable &etiquetas, Dataset &clientes, Dataset &contatos, int posicao,
                                bool porContatos)
{
    if (!etiquetas.Active())
        PrepararTabelaEtiquetas(etiquetas);
    etiquetas.EmptyTable();
    // Example: a position of 3 adds two blank rows. A position of 1 or less adds none.
    for (int branco = 1; branco < posicao; ++branco) {
        etiquetas.Append();
        etiquetas.Post();
    }
    for (clientes.First(); !clientes.Eof(); clientes.Next()) {
        if (clientes.FieldByName(u"TP_SELECIONADO"_s).AsString() != u"S")
            continue;
        if (!porContatos) {
            etiquetas.Append();
            copiarCliente(etiquetas, clientes);
            etiquetas.FieldByName(u"TX_CONTATO"_s).SetAsString(clientes.FieldByName(u"TX_CONTATO"_s).AsString());
            etiquetas.Post();
            continue;
        }
        // Nothing here moves `contatos` to the client; its rows are read as those of the current
        // client. A marked client with no printable contact gets no label.
        for (contatos.First(); !contatos.Eof(); contatos.Next()) {
            if (contatos.FieldByName(u"TP_IMPRESSAO"_s).AsString() != u"S")
                continue;
            etiquetas.Append();
            copiarCliente(etiquetas, clientes);
            etiquetas.FieldByName(u"TX_CONTATO"_s).SetAsString(contatos.FieldByName(u"TX_NOME"_s).AsString());
            etiquetas.FieldByName(u"TX_SETOR"_s).SetAsString(contatos.FieldByName(u"TX_SETOR"_s).AsString());
            etiquetas.Post();
        }
    }
    // The table is left on its first row, the first blank row when there is one.
    etiquetas.First();
}
