/*
 * Lists the size grids from the shared Ovani data module: a description column followed by ten
 * size-code columns.
 */
#include "forms/registrations/ucadTamanhos.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadTamanhos::TcadTamanhos(QWidget *owner)
    : TmstLista(u"cadTamanhos"_s, owner)
{
    setWindowTitle(u"Tamanhos"_s);
    Query &tamanhos = dtmOvani()->tblTamanhos;
    MostrarCadastro(dtsDB, tamanhos);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 30, u"Descrição"_s);
    for (int i = 1; i <= 10; ++i) {
        // The number is padded to two digits with zeros, so i = 3 gives "03" and the column
        // CD_TAMANHO_03, titled "03"; the ten columns run from _01 to _10.
        const QString numero = QStringLiteral("%1").arg(i, 2, 10, QChar(u'0'));
        grdLista->AddColumn(u"CD_TAMANHO_"_s + numero, 5, numero);
    }
}
