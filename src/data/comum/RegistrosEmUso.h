#pragma once

class TdtmOvani;
class TdtmPalinkor;
class TdtmQuistavell;

// Which rows of other tables name a registration's row, so that a row still
// in use is never deleted (RegrasDataset::EmUso): declared by each module's
// constructor on its registrations, after their own rules.
void DeclararUsosComercial(TdtmOvani &comercial);
void DeclararUsosFinanceiro(TdtmQuistavell &financeiro);
void DeclararUsosProspeccao(TdtmPalinkor &prospeccao);
