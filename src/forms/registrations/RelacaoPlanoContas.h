#pragma once

class Dataset;
class Report;

// "Relação de Plano de Contas": the company's name and the title, then the
// classification and title of each account, the date and the page number
// at the foot of each page. The layout kept under that name replaces the
// one built here.
void MontarRelacaoPlanoContas(Report &relatorio);
// Shows the printout of the accounts of `plano` as it shows them (its
// selection and filter) in the preview.
void VisualizarRelacaoPlanoContas(Dataset &plano);
