#pragma once

#include <QString>

// The settings and series values the sales window reads, each from the
// Ovani data module's datasets (the settings opened when closed).

// A column of the settings row (OVN_CONFIGURACAO), as text.
QString ConfiguracaoVenda(const char *campo);
// The module works for a manufacturer (application type "R").
bool RepresentacaoVenda();
// The series current in the data module issues NF-e (TP_NFE "S").
bool SerieVendaEmiteNFe();
// The sales window's title: the manufacturer's name in representation
// mode, the series' description with several companies, otherwise the
// series' code.
QString TituloJanelaVendas(int idFabricante);
// The line limit of a sale (NR_LINHAS_VENDA); 0: no limit.
int LimiteLinhasVenda();
// The column of the tax code a sale's items carry under the module's tax
// regime (TP_NFE_CRT): CD_CSOSN for the Simples regimes ("1", "2"), CD_CST
// for the normal regime ("3"); null while no regime is set.
const char16_t *CodigoTributarioVenda();
