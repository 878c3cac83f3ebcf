/*
 * Helpers for the item dialogs of the sales window, working on the current row of
 * tblVendasProdutos and, for components, tblVendasComponentes. PrepararComponentesItemVenda copies
 * a product's composition into the item's components inside a transaction.
 * AbrirAlternativasComponente lists what may replace the current component, and
 * RecalcularIcmsItemVenda recomputes the item's ICMS value. RegrasGruposIcmsVenda touches no data:
 * it maps the regime, CST and CSOSN codes to which groups of the ICMS page show and where.
 */
#include "data/vendas/DetalhesItemVenda.h"

#include "core/FuncoesMoeda.h"
#include "core/FuncoesTexto.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionScope.h"

namespace {

// Blank or non-numeric text gives 0, which matches none of the codes tested below.
int inteiroDoCodigo(const QString &codigo)
{
    return codigo.trimmed().toInt();
}

} // namespace

QString LoteVenda(const QString &lote)
{
    return ZerosEsquerda(lote.trimmed(), 6);
}

bool PrepararComponentesItemVenda()
{
    TdtmOvani &ovani = *dtmOvani();
    Query &item = ovani.tblVendasProdutos;
    Query &componentes = ovani.tblVendasComponentes;
    Query composicao(dtmSistema()->IBODatabase);
    composicao.SetSQL(QStringLiteral("SELECT ID_COMPONENTE, NR_ITEM, TX_UNIDADE, NR_QUANTIDADE FROM "
                                     "OVN_PRODUTOS_COMPONENTES WHERE ID_PRODUTO = :ID ORDER BY NR_ITEM, ID_ITEM"));
    composicao.ParamByName(QStringLiteral("ID")).SetValue(item.FieldByName(QStringLiteral("ID_PRODUTO")).Value());
    composicao.Open();
    if (composicao.IsEmpty())
        return false;
    if (!componentes.Active())
        componentes.Open();
    // Existing components are not rebuilt; the list is only moved to its first row.
    if (!componentes.IsEmpty()) {
        componentes.First();
        return true;
    }
    TransactionScope transacao(dtmSistema()->IBODatabase);
    // The item is switched to Edit from Browse so the Post below has a state to save. An item
    // already being inserted or edited is posted as it stands.
    if (item.State() == DatasetState::Browse)
        item.Edit();
    item.Post();
    const QVariant idItem = item.FieldByName(QStringLiteral("ID_ITEM")).Value();
    int posicao = 0;
    // Rows arrive ordered by NR_ITEM then ID_ITEM, and only the first row of each position is
    // copied. With rows (1,A), (1,B), (2,C) the components are A and C. Because posicao starts at
    // 0, rows at position 0 are skipped.
    for (; !composicao.Eof(); composicao.Next()) {
        const int nrItem = composicao.FieldByName(QStringLiteral("NR_ITEM")).AsInteger();
        if (nrItem == posicao)
            continue;
        componentes.Append();
        componentes.FieldByName(QStringLiteral("ID_ITEM")).SetValue(idItem);
        for (const char *campo : {"ID_COMPONENTE", "NR_ITEM", "TX_UNIDADE", "NR_QUANTIDADE"})
            componentes.FieldByName(QString::fromLatin1(campo))
                .SetValue(composicao.FieldByName(QString::fromLatin1(campo)).Value());
        componentes.Post();
        posicao = nrItem;
    }
    // Committed only after every component has been posted.
    transacao.Commit();
    componentes.First();
    return true;
}

void AbrirAlternativasComponente(Query &lista)
{
    TdtmOvani &ovani = *dtmOvani();
    lista.Close();
    lista.SetSQL(QStringLiteral("SELECT ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO FROM OVN_PRODUTOS WHERE ID_PRODUTO IN "
                                "(SELECT ID_COMPONENTE FROM OVN_PRODUTOS_COMPONENTES WHERE ID_PRODUTO = :PRODUTO "
                                "AND NR_ITEM = :POSICAO) ORDER BY CD_PRODUTO"));
    lista.ParamByName(QStringLiteral("PRODUTO"))
        .SetValue(ovani.tblVendasProdutos.FieldByName(QStringLiteral("ID_PRODUTO")).Value());
    lista.ParamByName(QStringLiteral("POSICAO"))
        .SetValue(ovani.tblVendasComponentes.FieldByName(QStringLiteral("NR_ITEM")).Value());
    lista.Open();
}

void RecalcularIcmsItemVenda()
{
    Query &item = dtmOvani()->tblVendasProdutos;
    if (item.State() == DatasetState::Browse)
        item.Edit();
    const Currency base = item.FieldByName(QStringLiteral("VL_ICMS_BC")).AsCurrency();
    const double aliquota = item.FieldByName(QStringLiteral("PR_ICMS")).AsFloat();
    // Worked example: a base of 200.00 at 18 % gives 36.00. A base of 123.45 at 18 % gives 22.221
    // before rounding.
    item.FieldByName(QStringLiteral("VL_ICMS")).SetAsCurrency(Arredondar(base * (aliquota / 100)));
    item.Post();
}

GruposIcmsVenda RegrasGruposIcmsVenda(const QString &crt, const QString &cst, const QString &csosn)
{
    GruposIcmsVenda g;
    // This compares the trimmed text, while regime below parses it as a number, so "01" gives
    // regime 1 without notaIcms.
    g.notaIcms = crt.trimmed() == u"1";
    const int regime = inteiroDoCodigo(crt);
    if (regime == 1) {
        const int codigo = inteiroDoCodigo(csosn);
        const auto um = [codigo](std::initializer_list<int> codigos) {
            for (int c : codigos)
                if (c == codigo)
                    return true;
            return false;
        };
        g.icmsSt = um({201, 202, 203, 900});
        g.notaSt = um({201, 202});
        g.credito = um({101, 201, 203, 900});
        g.icms = codigo == 900;
        g.retido = codigo == 500;
        g.topoIcms = 153;
        // CSOSN 202 raises the ST group to 87. When notaSt holds, the group is 200 high instead of
        // 175.
        g.topoSt = codigo == 202 ? 87 : 153;
        g.alturaSt = g.notaSt ? 200 : 175;
        // For 900 the ST group moves to left 408 with width 393, the reduction box is enabled and
        // the own-operation box is hidden.
        if (codigo == 900) {
            g.esquerdaSt = 408;
            g.larguraSt = 393;
            g.reducaoIcms = true;
            g.operacaoPropria = false;
        }
    } else if (regime == 3) {
        // Regime 3 puts both groups at 88 even when the CST is blank, and a blank CST then leaves
        // every group hidden. Any other regime keeps the defaults.
        g.topoIcms = g.topoSt = 88;
        if (!cst.trimmed().isEmpty()) {
            const int codigo = inteiroDoCodigo(cst);
            g.icms = codigo == 0 || codigo == 10 || codigo == 20 || codigo == 51 || codigo == 70 || codigo == 90;
            g.icmsSt = codigo == 10 || codigo == 30 || codigo == 41 || codigo == 70 || codigo == 90;
            // The reduced-base boxes mean something where the CST reduces the
            // base (20 and 70).
            g.reducaoIcms = codigo == 20 || codigo == 70;
            g.operacaoPropria = g.reducaoIcms;
            // CST 30's ST group spans the full width (left 8, width 793); every other CST puts it
            // at left 408 with width 393.
            if (codigo == 30) {
                g.esquerdaSt = 8;
                g.larguraSt = 793;
            } else {
                g.esquerdaSt = 408;
                g.larguraSt = 393;
            }
        }
    }
    return g;
}
