#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

class FiltroEscolha;
class FiltroPar;
class FiltroPeriodo;

// "Relatório de Comissões por Indicação": one referrer's commission on the
// sales of a period (cancelled ones excepted) to the clients he brought,
// optionally of one point of sale. A referrer must be chosen.
class TrelComissoesIndicacao : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelComissoesIndicacao(QWidget *parent = nullptr);
    ~TrelComissoesIndicacao() override;

    FiltroPeriodo *periodo;
    FiltroEscolha *indicacao;
    FiltroPar *pontoVenda;

    Query qryComissoes;
    ReportDatasetPipeline pplComissoes{&qryComissoes};
    Report repComissoes{QStringLiteral("Comissões por Indicação")};

    void btnVisualizarClick() override;
};
