/*
 * List window over the prospects module's tblSegmentos, with a "Ferramentas" menu whose import
 * action runs through RunEvent. The import reads a text file into an in-memory table and, for each
 * row, appends its description to tblSegmentos unless that exact text is already there.
 */
#include "forms/registrations/ucadSegmentos.h"

#include "core/ArquivoTexto.h"
#include "core/udtmSistema.h"
#include "data/comercial/ConsultasCadastros.h"
#include "data/prospeccao/udtmPalinkor.h"
#include "core/JanelasCadastro.h"
#include "platform/db/MemTable.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/EventErrors.h"

#include <QLayout>
#include <QMenuBar>
#include <QSet>

using namespace Qt::StringLiterals;

TcadSegmentos::TcadSegmentos(QWidget *owner)
    : TmstLista(u"cadSegmentos"_s, owner)
{
    setWindowTitle(u"Segmentos"_s);
    Query &segmentos = dtmPalinkor()->tblSegmentos;
    MostrarCadastro(dtsDB, segmentos);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 60, u"Descrição"_s);

    mnuPrincipal = new QMenuBar(this);
    mnuPrincipal->setObjectName(u"mnuPrincipal"_s);
    QMenu *ferramentas = mnuPrincipal->addMenu(u"Ferramentas"_s);
    ferramentas->setObjectName(u"mnuFerramentas"_s);
    mnuImportarSegmentos = ferramentas->addAction(u"Importar Segmentos"_s);
    mnuImportarSegmentos->setObjectName(u"mnuImportarSegmentos"_s);
    connect(mnuImportarSegmentos, &QAction::triggered, this, [this] { RunEvent([this] { mnuImportarSegmentosClick(); }); });
    // Set as the layout's menu bar, so the menu sits above the list.
    layout()->setMenuBar(mnuPrincipal);
}

void TcadSegmentos::mnuImportarSegmentosClick()
{
    const QString arquivo = EscolherArquivoTexto(u"Importar Segmentos"_s);
    if (arquivo.isEmpty())
        return;
    Query &segmentos = dtmPalinkor()->tblSegmentos;
    MemTable importados;
    // One 60-character field, TX_DESCRICAO, is the only column read from the file.
    importados.AddField(u"TX_DESCRICAO"_s, FieldType::String, 60);
    // Starts with the descriptions already stored and grows with each insert, so text repeated in
    // the file is added once. The match is exact, so "Abc" and "abc" are both added.
    QSet<QString> existentes = DescricoesSegmentos(dtmSistema()->IBODatabase);
    ImportarArquivoTexto(importados, arquivo, dtmSistema()->IBODatabase, u"Importação de Segmentos"_s,
                         u"Importando Segmentos"_s, [&] {
                             const QString texto = importados.FieldByName(u"TX_DESCRICAO"_s).AsString();
                             // Blank descriptions are skipped.
                             if (!texto.isEmpty() && !existentes.contains(texto)) {
                                 segmentos.Append();
                                 segmentos.FieldByName(u"TX_DESCRICAO"_s).SetAsString(texto);
                                 segmentos.Post();
                                 existentes.insert(texto);
                             }
                             return texto;
                         }, this);
}
