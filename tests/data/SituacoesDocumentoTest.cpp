// The documents' statuses declared once: what the combos list, what the
// filters offer (in their own order) and the caption a statement gives.

#include "OvaniTestSupport.h"

#include "data/documentos/SituacoesDocumento.h"

using namespace Qt::StringLiterals;

// The statement's test needs only the database, not the data modules.
class SituacoesDocumentoTest : public SistemaTest {};

// A filter may offer fewer statuses than the combo lists: sales and manifests offer only A, X and
// E, and the order's filter puts Cancelado second.
TEST(SituacoesDocumento, EachDocumentListsItsStatusesAndOffersItsFilters)
{
    struct Caso {
        const char *documento;
        const SituacoesDocumento &situacoes;
        QStringList legendas, letras, filtro;
    };
    // Captions and letters run in the same order, so the nth caption's letter is the nth letter;
    // the order's third caption, Faturado Total, is T.
    const Caso casos[] = {
        {"quote", SituacoesOrcamento(), {"Aguardando", "Aprovado", "Reprovado", "Cancelado"}, {"A", "P", "R", "X"},
         {"Aguardando=A", "Aprovado=P", "Reprovado=R", "Cancelado=X"}},
        {"order", SituacoesPedido(), {"Aguardando", "Faturado Parcial", "Faturado Total", "Cancelado"},
         {"A", "P", "T", "X"}, {"Aguardando=A", "Cancelado=X", "Faturado Parcial=P", "Faturado Total=T"}},
        {"sale", SituacoesVenda(), {"Aguardando", "Cancelada", "Emitida", "Inutilizada", "Consignada"},
         {"A", "X", "E", "I", "C"}, {"Aguardando=A", "Cancelada=X", "Emitida=E"}},
        {"return", SituacoesDevolucao(), {"Aguardando", "Cancelada", "Emitida"}, {"A", "X", "E"},
         {"Aguardando=A", "Cancelada=X", "Emitida=E"}},
        {"manifest", SituacoesManifesto(), {"Aguardando", "Cancelada", "Emitida", "Inutilizada", "Consignada"},
         {"A", "X", "E", "I", "C"}, {"Aguardando=A", "Cancelada=X", "Emitida=E"}},
    };
    for (const Caso &caso : casos) {
        EXPECT_EQ(caso.situacoes.Legendas(), caso.legendas) << caso.documento;
        EXPECT_EQ(caso.situacoes.Letras(), caso.letras) << caso.documento;
        QStringList filtro;
        // Each filter entry is a caption and letter pair, written as caption=letter for
        // comparison.
        for (const auto &[legenda, letra] : caso.situacoes.Filtro())
            filtro << legenda + u'=' + letra;
        EXPECT_EQ(filtro, caso.filtro) << caso.documento;
    }
    // The listing differs from the combo only in the last caption, Consignado for C.
    EXPECT_EQ(SituacoesVenda().LegendasListagem(),
              QStringList({u"Aguardando"_s, u"Cancelada"_s, u"Emitida"_s, u"Inutilizada"_s, u"Consignado"_s}))
        << "a consigned sale is listed as such";
    EXPECT_EQ(SituacoesPedido().Legenda(u"T"_s), u"Faturado Total"_s);
    EXPECT_EQ(SituacoesPedido().Legenda(u"Z"_s), QString()) << "a letter not listed has no caption";
}

// The caption a statement works out is the list's, '' for a letter not
// listed or none.
TEST_F(SituacoesDocumentoTest, TheStatementsCaptionIsTheLists)
{
    // RDB$DATABASE has a single row, so each statement returns one value, and TRIM strips the
    // padding a CHAR result may carry.
    const QString sql = u"SELECT TRIM(%1) FROM RDB$DATABASE"_s;
    // CasoSql takes an SQL expression, here a quoted letter, and Z, which is not listed, yields an
    // empty caption.
    for (const auto &[letra, legenda] : {std::pair{"A", "Aguardando"}, std::pair{"P", "Aprovado"},
                                         std::pair{"R", "Reprovado"}, std::pair{"X", "Cancelado"}, std::pair{"Z", ""}})
        EXPECT_EQ(valores(sql.arg(SituacoesOrcamento().CasoSql(u"'%1'"_s.arg(QString::fromLatin1(letra))))),
                  QStringList{QString::fromLatin1(legenda)})
            << letra;
    // A NULL letter also yields an empty caption.
    EXPECT_EQ(valores(sql.arg(SituacoesPedido().CasoSql(u"CAST(NULL AS CHAR(1))"_s))), QStringList{QString()});
}
