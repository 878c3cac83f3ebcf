/*
 * Runs the checks a sale must pass before it goes to NF-e issuing: the CFOP, the issuer's city
 * code, instalments for a selling CFOP, the client's registration, then each item's code, unit and
 * tax codes. ConferirEmissaoNFeVenda reads the current sale, settings and series from the Ovani
 * data module and runs separate queries on the system connection. It returns the first failing
 * check's message and skips the rest. LiberarEmissaoNFeVenda adds the edit-state check and shows
 * the refusal. Item messages are built as "Produto "<code>" plus the ending a check returns.
 */
#include "data/vendas/ConferenciaEmissaoVenda.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/vendas/RecebimentosVenda.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogService.h"

namespace {

// The one row of `sql` with the parameter :ID, open (empty when none).
void lerLinhaEmissao(Query &consulta, const QString &sql, const QVariant &id)
{
    // Each caller passes a newly made Query, so SetSQL and Open run once per query object with :ID
    // bound to `id`.
    consulta.SetSQL(sql);
    consulta.ParamByName(QStringLiteral("ID")).SetValue(id);
    consulta.Open();
}

QString textoEmissao(Dataset &linha, const char *campo)
{
    // Trimmed, so a field that holds only spaces counts as empty in every emptiness check below.
    return linha.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
}

// "Produto "<nome>"<fim>".
QString produtoRecusado(const QString &nome, const QString &fim)
{
    return QStringLiteral("Produto \"") + nome + u'"' + fim;
}

// For an export CFOP (`exportacao`) the IBGE city code and the person type are not required, but
// the number and the CEP always are. Returns the first failure's message, or empty.
QString conferirClienteEmissao(int cliente, bool exportacao)
{
    Query linha(dtmSistema()->IBODatabase);
    lerLinhaEmissao(linha, QStringLiteral("SELECT CD_CIDADE, NR_NUMERO, TX_CEP, TP_CLIENTE FROM QSV_CLIENTES "
                                          "WHERE ID_CLIENTE = :ID"),
                    cliente);
    if (!exportacao && textoEmissao(linha, "CD_CIDADE").isEmpty())
        return QStringLiteral("Cliente sem o CÓDIGO DA CIDADE NO IBGE");
    if (textoEmissao(linha, "NR_NUMERO").isEmpty())
        return QStringLiteral("Endereço do cliente sem o NÚMERO");
    if (textoEmissao(linha, "TX_CEP").isEmpty())
        return QStringLiteral("Endereço do cliente sem o CEP");
    if (!exportacao && textoEmissao(linha, "TP_CLIENTE").isEmpty())
        return QStringLiteral("Cliente sem especificação PESSOA FÍSICA ou JURÍDICA");
    return QString();
}

// Walks the sale's items from the first one and re-runs one product query per item with its
// ID_PRODUTO. The first faulty item ends the walk and leaves the item cursor on it.
// `simplesNacional` adds the CSOSN check before the CST.
QString conferirItensEmissao(bool simplesNacional)
{
    Query &itens = dtmOvani()->tblVendasProdutos;
    Query produto(dtmSistema()->IBODatabase);
    produto.SetSQL(QStringLiteral("SELECT CD_PRODUTO, TX_DESCRICAO, CD_CSOSN, CD_SITUACAO_TRIBUTARIA "
                                  "FROM OVN_PRODUTOS WHERE ID_PRODUTO = :ID"));
    for (itens.First(); !itens.Eof(); itens.Next()) {
        // Closed before the parameter changes, so Open reads the next product's row.
        produto.Close();
        produto.ParamByName(QStringLiteral("ID")).SetValue(itens.FieldByName(QStringLiteral("ID_PRODUTO")).Value());
        produto.Open();
        const QString codigo = textoEmissao(produto, "CD_PRODUTO");
        // Without a code, the message names the product by its description instead.
        if (codigo.isEmpty())
            return produtoRecusado(textoEmissao(produto, "TX_DESCRICAO"), QStringLiteral(" sem CÓDIGO."));
        if (textoEmissao(itens, "TX_UNIDADE").isEmpty())
            return produtoRecusado(codigo, QStringLiteral(" sem UNIDADE."));
        // Only the first failing check sets `fim`: the CSOSN, then the CST, then the item's own
        // IPI, PIS and COFINS situations. The CST is read untrimmed, so a value with spaces fails
        // the three-character test.
        QString fim = simplesNacional ? ConferirCSOSNVenda(textoEmissao(produto, "CD_CSOSN")) : QString();
        if (fim.isEmpty())
            fim = ConferirCSTVenda(produto.FieldByName(QStringLiteral("CD_SITUACAO_TRIBUTARIA")).AsString());
        if (fim.isEmpty() && textoEmissao(itens, "CD_IPI_CST").isEmpty())
            fim = QStringLiteral(" com IPI inválido.");
        if (fim.isEmpty() && textoEmissao(itens, "CD_PIS_CST").isEmpty())
            fim = QStringLiteral(" com PIS inválido.");
        if (fim.isEmpty() && textoEmissao(itens, "CD_COFINS_CST").isEmpty())
            fim = QStringLiteral(" com COFINS inválido.");
        if (!fim.isEmpty())
            return produtoRecusado(codigo, fim);
    }
    return QString();
}

} // namespace

// Ten codes, built once on first use and returned by reference for the rest of the run.
const QStringList &CodigosCSOSN()
{
    static const QStringList codigos{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                                     QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203"),
                                     QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500"),
                                     QStringLiteral("900")};
    return codigos;
}

QString ConferirCSOSNVenda(const QString &csosn)
{
    if (csosn.isEmpty())
        return QStringLiteral(" com CSOSN vazio.");
    // Exact match only, so "0101" is refused as invalid.
    return CodigosCSOSN().contains(csosn) ? QString() : QStringLiteral(" com CSOSN inválido.");
}

// Three checks, each with its own ending: the length is exactly 3, the first character is in
// "012", and the last two are among the fourteen listed situations. "010" passes, "310" fails on
// the first digit and "099" fails on the last two.
QString ConferirCSTVenda(const QString &cst)
{
    if (cst.size() != 3)
        return QStringLiteral(" com CST inválido. Deve ter 3 dígitos.");
    if (!QStringLiteral("012").contains(cst.at(0)))
        return QStringLiteral(" com CST começando por dígito inválido.");
    static const QStringList situacoes{QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"),
                                       QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("41"),
                                       QStringLiteral("45"), QStringLiteral("50"), QStringLiteral("51"),
                                       QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("80"),
                                       QStringLiteral("81"), QStringLiteral("90")};
    if (!situacoes.contains(cst.mid(1)))
        return QStringLiteral(" com CST terminando com dois ultimos dígitos inválidos.");
    return QString();
}

QString ConferirEmissaoNFeVenda()
{
    TdtmOvani &ovani = *dtmOvani();
    Query &venda = ovani.tblVendas;
    Query &cfg = ovani.tblConfiguracao;
    if (!cfg.Active())
        cfg.Open();
    // The raw value is kept as the CFOP query's parameter; the check itself uses the integer, so 0
    // is refused.
    const QVariant idCfop = venda.FieldByName(QStringLiteral("ID_CFOP")).Value();
    if (venda.FieldByName(QStringLiteral("ID_CFOP")).AsInteger() == 0)
        return QStringLiteral("Nota de venda sem o CFOP");

    Connection &conexao = dtmSistema()->IBODatabase;
    Query emitente(conexao);
    // With several companies the issuer's city comes from the current series' row; otherwise it
    // comes from the first SIS_EMPRESA row.
    if (textoEmissao(cfg, "TP_MULTI_EMPRESA") == u"S")
        lerLinhaEmissao(emitente, QStringLiteral("SELECT CD_CIDADE FROM OVN_SERIES WHERE ID_SERIE = :ID"),
                        ovani.tblSeriesID_SERIE.AsInteger());
    else {
        emitente.SetSQL(QStringLiteral("SELECT FIRST 1 CD_CIDADE FROM SIS_EMPRESA"));
        emitente.Open();
    }
    if (textoEmissao(emitente, "CD_CIDADE").isEmpty())
        return QStringLiteral("Empresa emitente sem o CÓDIGO DA CIDADE NO IBGE");

    Query cfop(conexao);
    lerLinhaEmissao(cfop, QStringLiteral("SELECT TP_VENDA, TP_EXPORTACAO FROM OVN_CFOP WHERE ID_CFOP = :ID"), idCfop);
    // Opened when closed, so IsEmpty reflects this sale's instalments.
    Query &parcelas = ovani.tblVendasRecebimentos;
    if (!parcelas.Active())
        parcelas.Open();
    // Instalments are generated only for a selling CFOP with a positive total and none on record.
    // If none appear, the generator's refusal is returned, or the generic message when it gave
    // none.
    if (textoEmissao(cfop, "TP_VENDA") == u"S" && venda.FieldByName(QStringLiteral("VL_TOTAL")).AsCurrency() > Currency()
        && parcelas.IsEmpty()) {
        const QString recusa = LancarRecebimentosVenda();
        // Checked again after generating: once instalments exist, a refusal from the generator is
        // ignored and the checks go on.
        if (parcelas.IsEmpty())
            return recusa.isEmpty() ? QStringLiteral("Não é possível finalizar uma venda sem RECEBIMENTOS") : recusa;
    }

    const QString cliente = conferirClienteEmissao(venda.FieldByName(QStringLiteral("ID_CLIENTE")).AsInteger(),
                                                   textoEmissao(cfop, "TP_EXPORTACAO") == u"S");
    if (!cliente.isEmpty())
        return cliente;
    // Only CRT "1" turns on the CSOSN check; "2", "3" and any other value check only the CST.
    return conferirItensEmissao(textoEmissao(cfg, "TP_NFE_CRT") == u"1");
}

// An unconfirmed sale gets a warning and Recusado with that text. An empty sale list gives
// Desistiu with no message. A failed check shows an error box and returns Recusado. Otherwise the
// result is a default ResultadoDocumento.
ResultadoDocumento LiberarEmissaoNFeVenda()
{
    TdtmOvani &ovani = *dtmOvani();
    if (ovani.Venda.Editando()) {
        const QString confirmar = QStringLiteral("A nota de venda deve ser CONFIRMADA antes da emissão");
        Dialogs().Warning(confirmar);
        return {ResultadoDocumento::Situacao::Recusado, confirmar, QString()};
    }
    if (ovani.tblVendas.IsEmpty())
        return {ResultadoDocumento::Situacao::Desistiu, QString(), QString()};
    if (const QString recusa = ConferirEmissaoNFeVenda(); !recusa.isEmpty()) {
        Dialogs().Error(recusa);
        return {ResultadoDocumento::Situacao::Recusado, recusa, QString()};
    }
    return {};
}
