#pragma once

class Report;
class ReportPipeline;

// The sheets of the current client, each kept by its layout name in the
// database (a stored layout replaces the one built here), under the same
// identification block (name, trade name, CNPJ or CPF, state registration,
// address, telephones, web site, e-mail, birth date):
// - "Ficha Cadastral" ("Ficha Cadastral de Cliente"): the contacts and the
//   history rows the caller leaves (marked ones);
// - "Ficha Financeira" ("Ficha Financeira de Cliente"): the receivables;
// - "Ficha do Cliente" ("Ficha de Cliente"): identity and parents, bank and
//   commercial references, the purchase movement with its totals.
// `cliente` prints its current row only; the lists are the current
// client's rows. The pipelines are the caller's, read while it renders.
void MontarFichaCadastral(Report &relatorio, ReportPipeline &cliente, ReportPipeline &contatos,
                          ReportPipeline &historico);
void MontarFichaFinanceira(Report &relatorio, ReportPipeline &cliente, ReportPipeline &recebimentos);
void MontarFichaCliente(Report &relatorio, ReportPipeline &cliente, ReportPipeline &bancos,
                        ReportPipeline &comerciais, ReportPipeline &movimento);
