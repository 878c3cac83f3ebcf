// What the service-order module does when it is created: its settings row,
// the move of the old invoice origin to its own, and the numbering keys of
// its documents, each started at the last code its documents hold. Rows are
// made once however many workstations start together.

#include "data/servicos/udtmZenthor.h"

#include "data/comercial/udtmOvani.h"
#include "data/comum/ModulosIrmaos.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormatting.h"

using namespace Qt::StringLiterals;

namespace {

// One numbering key to seed: its name and caption, plus the table and code column whose highest
// value gives its start.
struct ChaveDocumentosZenthor {
    const char *chave;
    const char *descricao;
    const char *tabela;
    const char *codigo;
};

const ChaveDocumentosZenthor ChavesZenthor[] = {
    {"ZNT_ORCAMENTOS", "Orçamentos de Serviço", "ZNT_ORCAMENTOS", "CD_ORCAMENTO"},
    {"ZNT_ORDENS", "Ordens de Serviço", "ZNT_ORDENS", "CD_ORDEMSERVICO"},
    {"ZNT_NOTAS", "Notas de Serviço", "ZNT_NOTAS", "CD_NOTA"},
};

// The last code of the documents as a number; 0 when there is none or it is
// not a number.
qint64 ultimoCodigoZenthor(const QString &tabela, const QString &codigo)
{
    // MAX is read as text, trimmed and parsed: "00042" gives 42, while a null result or a
    // non-numeric code gives 0.
    Query ultimo(dtmSistema()->IBODatabase);
    ultimo.SetSQL(u"SELECT MAX(%1) FROM %2"_s.arg(codigo, tabela));
    ultimo.Open();
    bool numero = false;
    const qint64 valor = ultimo.Fields().front()->AsString().trimmed().toLongLong(&numero);
    return numero ? valor : 0;
}

} // namespace

void TdtmZenthor::DataModuleCreate()
{
    // The settings row is made first; tblAtendentes' subquery and the other datasets read it.
    ModulosIrmaos::SemearLinhaConfiguracao(tblConfiguracao);

    // Runs on every start. Once the rows have been moved, no receivable keeps the origin "SNF" and
    // the update touches nothing.
    dtmSistema()->IB_Script.SetStatements(
        {u"UPDATE QSV_RECEBIMENTOS SET TP_LANCAMENTO = '%1' WHERE TP_LANCAMENTO = '%2'"_s.arg(Origem, OrigemNotasAntiga)});
    dtmSistema()->IB_Script.Execute();

    // The numbering keys are seeded through SemearUmaVez rather than directly.
    dtmSistema()->SemearUmaVez([this] { semearNumeracao(); });
}

void TdtmZenthor::semearNumeracao()
{
    for (const ChaveDocumentosZenthor &documentos : ChavesZenthor) {
        const QString chave = QString::fromLatin1(documentos.chave);
        Query existente(dtmSistema()->IBODatabase);
        existente.SetSQL(u"SELECT TX_TABELA FROM SIS_NUMERACAO WHERE TX_TABELA = :CHAVE"_s);
        existente.ParamByName(u"CHAVE"_s).SetAsString(chave);
        existente.Open();
        // An existing key is left alone, so a counter already in use is never reset to the table's
        // maximum.
        if (!existente.IsEmpty())
            continue;
        const qint64 ultimo
            = ultimoCodigoZenthor(QString::fromLatin1(documentos.tabela), QString::fromLatin1(documentos.codigo));
        Query nova(dtmSistema()->IBODatabase);
        nova.SetSQL(u"INSERT INTO SIS_NUMERACAO (TX_TABELA, TX_DESCRICAO, CD_NUMERACAO, TP_AUTOMATICO, ID_USUARIO, "
                    "DT_ATUALIZACAO) VALUES (:CHAVE, :DESCRICAO, :NUMERO, 'S', :USUARIO, :AGORA)"_s);
        nova.ParamByName(u"CHAVE"_s).SetAsString(chave);
        nova.ParamByName(u"DESCRICAO"_s).SetAsString(QString::fromUtf8(documentos.descricao));
        // The start is padded to five digits: last code 42 gives "00042", and no codes gives
        // "00000".
        nova.ParamByName(u"NUMERO"_s).SetAsString(FormatFloat(u"00000"_s, double(ultimo)));
        nova.ParamByName(u"USUARIO"_s).SetAsInteger(dtmSistema()->IdUsuario);
        nova.ParamByName(u"AGORA"_s).SetAsDateTime(Now().toQDateTime());
        nova.ExecSQL();
    }
}

void TdtmZenthor::prepararOutrosModulos()
{
    // Product lookups are added only when the commercial module exists. TX_PRODUTO goes on order
    // products, quote products and quotes; CD_PRODUTO goes on order products only.
    if (TdtmOvani *comercial = dtmOvani()) {
        for (Query *produtos : {&tblOrdensProdutos, &tblOrcamentosProdutos, &tblOrcamentos})
            produtos->AddLookupField(u"TX_PRODUTO"_s, u"ID_PRODUTO"_s, comercial->tblProdutos, u"ID_PRODUTO"_s,
                                     u"TX_DESCRICAO"_s, 100);
        tblOrdensProdutos.AddLookupField(u"CD_PRODUTO"_s, u"ID_PRODUTO"_s, comercial->tblProdutos, u"ID_PRODUTO"_s,
                                         u"CD_PRODUTO"_s, 20);
    }
    TdtmQuistavell *financeiro = dtmQuistavell();
    // Without the financial module, the client, term and form lookups are skipped, and
    // tblClientesEquipamentos gets no master.
    if (!financeiro)
        return;
    for (Query *documento : {&tblOrdens, &tblOrcamentos, &tblNotas})
        documento->AddLookupField(u"TX_CLIENTE"_s, u"ID_CLIENTE"_s, financeiro->tblClientes, u"ID_CLIENTE"_s,
                                  u"TX_NOME"_s, 60);
    for (Query *documento : {&tblOrdens, &tblOrcamentos}) {
        documento->AddLookupField(u"TX_PRAZORECEBIMENTO"_s, u"ID_PRAZORECEBIMENTO"_s, financeiro->tblPrazosRecebimento,
                                  u"ID_PRAZORECEBIMENTO"_s, u"TX_DESCRICAO"_s, 40);
        documento->AddLookupField(u"TX_FORMARECEBIMENTO"_s, u"ID_FORMARECEBIMENTO"_s, financeiro->tblFormasRecebimento,
                                  u"ID_FORMARECEBIMENTO"_s, u"TX_DESCRICAO"_s, 40);
    }
    // The equipment list then follows whichever client row is current in the financial module.
    tblClientesEquipamentos.SetMasterSource(&financeiro->tblClientes, u"ID_CLIENTE"_s);
}
