/*
 * Reads the settings and the current series from the Ovani data module, opening the settings
 * dataset when it is closed, and derives from them the window title, the line limit and the
 * tax-code column.
 */
#include "data/vendas/ConfiguracaoVenda.h"

#include "data/comercial/udtmOvani.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

QString ConfiguracaoVenda(const char *campo)
{
    Query &cfg = dtmOvani()->tblConfiguracao;
    if (!cfg.Active())
        cfg.Open();
    // Every column comes back as text; callers compare it with one-letter codes.
    return cfg.FieldByName(QString::fromLatin1(campo)).AsString();
}

bool RepresentacaoVenda()
{
    return ConfiguracaoVenda("TP_APLICACAO") == u"R";
}

bool SerieVendaEmiteNFe()
{
    return dtmOvani()->tblSeriesTP_NFE.AsString() == u"S";
}

QString TituloJanelaVendas(int idFabricante)
{
    TdtmOvani &o = *dtmOvani();
    if (RepresentacaoVenda()) {
        Query &fabricantes = o.tblFabricantes;
        if (!fabricantes.Active())
            fabricantes.Open();
        // A manufacturer id that is not found leaves only the prefix.
        return u"Vendas - Fabricante: "_s
               + (fabricantes.Locate(u"ID_FABRICANTE"_s, idFabricante) ? fabricantes.FieldByName(u"TX_NOME"_s).AsString()
                                                                        : QString());
    }
    if (ConfiguracaoVenda("TP_MULTI_EMPRESA") == u"S")
        return u"Notas de Venda - "_s + o.tblSeries.FieldByName(u"TX_DESCRICAO"_s).AsString();
    return u"Notas de Venda - Série: "_s + o.tblSeries.FieldByName(u"CD_SERIE"_s).AsString();
}

int LimiteLinhasVenda()
{
    // Empty or non-numeric text gives 0 through toInt.
    return ConfiguracaoVenda("NR_LINHAS_VENDA").toInt();
}

const char16_t *CodigoTributarioVenda()
{
    const QString crt = ConfiguracaoVenda("TP_NFE_CRT");
    if (crt == u"1" || crt == u"2")
        return u"CD_CSOSN";
    if (crt == u"3")
        return u"CD_CST";
    // Any other CRT, empty included, gives null.
    return nullptr;
}
