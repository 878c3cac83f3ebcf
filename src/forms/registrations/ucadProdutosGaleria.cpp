/*
 * Shows each photo row of tblProdutosFotos as a clickable panel in a scroll area, three panels per
 * grid row, with the current photo drawn with a heavier frame. montarPaineis snapshots all rows
 * and rebuilds the whole grid. It runs when the window's DataSource reports a data or state
 * change, and after an image is inserted. Clicking a panel locates its row, and that move raises a
 * data change that redraws the highlight. The description edit and the navigator share the same
 * DataSource, so they always act on the current row.
 */
#include "forms/registrations/ucadProdutosGaleria.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/FotosProdutos.h"
#include "data/comercial/udtmOvani.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"

#include <QFrame>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Width and height in pixels of each panel's picture area.
constexpr int ladoFotoGaleria = 180;
// Panels per grid row; panel i goes to row i / 3, column i % 3.
constexpr int colunasGaleria = 3;

// Copy of one photo row's values, so panels never read the dataset after it is walked.
struct FotoGaleria {
    int id;
    QString imagem;
    QString descricao;
};

// A photo's panel: a click makes its row the current one.
class PainelFotoGaleria : public QFrame {
public:
    // The current photo gets a plain 3-pixel frame and the others a raised 1-pixel one. The object
    // name pnlFoto<id> differs for each photo.
    PainelFotoGaleria(QWidget *pai, const FotoGaleria &foto, bool atual) : QFrame(pai), m_id(foto.id)
    {
        setObjectName(u"pnlFoto%1"_s.arg(foto.id));
        setFrameShape(QFrame::StyledPanel);
        setLineWidth(atual ? 3 : 1);
        setFrameShadow(atual ? QFrame::Plain : QFrame::Raised);
        auto *imagem = new QLabel(this);
        imagem->setObjectName(u"imgFoto"_s);
        imagem->setFixedSize(ladoFotoGaleria, ladoFotoGaleria);
        imagem->setAlignment(Qt::AlignCenter);
        // An empty path gives a null pixmap, and so does a file Qt cannot load. In both cases the
        // stored image name is shown as text, and a row with no name shows a blank square.
        const QString arquivo = ArquivoImagemProduto(foto.imagem);
        const QPixmap figura = arquivo.isEmpty() ? QPixmap() : QPixmap(arquivo);
        // Scaled to fit 180×180 while keeping its proportions.
        if (!figura.isNull())
            imagem->setPixmap(figura.scaled(imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        else if (!foto.imagem.isEmpty())
            imagem->setText(foto.imagem);
        auto *descricao = new QLabel(foto.descricao, this);
        descricao->setObjectName(u"lblDescricao"_s);
        auto *caixa = new QVBoxLayout(this);
        caixa->addWidget(imagem);
        caixa->addWidget(descricao);
    }
    // Set by the window after construction; while empty, a click only reaches the QFrame handler.
    std::function<void(int)> AoClicar;

protected:
    void mousePressEvent(QMouseEvent *evento) override
    {
        if (AoClicar)
            AoClicar(m_id);
        QFrame::mousePressEvent(evento);
    }

private:
    int m_id;
};

QString filtroImagensGaleria()
{
    QStringList padroes;
    for (const QByteArray &formato : QImageReader::supportedImageFormats())
        padroes << u"*."_s + QString::fromLatin1(formato);
    return u"Imagens (%1);;Todos os arquivos (*)"_s.arg(padroes.join(u' '));
}

} // namespace

TcadProdutosGaleria::TcadProdutosGaleria(QWidget *owner)
    : TmstMaster(u"cadProdutosGaleria"_s, owner)
{
    setWindowTitle(u"Galeria de Produtos"_s);
    Query &fotos = dtmOvani()->tblProdutosFotos;
    AbrirDatasets({&fotos});
    m_fonte = new DataSource(this);
    m_fonte->SetDataSet(&fotos);

    scrGaleria = new QScrollArea(ClientArea());
    scrGaleria->setObjectName(u"scrGaleria"_s);
    scrGaleria->setWidgetResizable(true);
    edtDescricao = NovoEdit(ClientArea(), u"edtDescricao"_s, m_fonte, u"TX_DESCRICAO"_s);
    btnInserirImagem = NovoBotao(ClientArea(), u"btnInserirImagem"_s, u"Inserir Imagem"_s);
    OnClick(btnInserirImagem, [this] { InserirImagem(); });
    navFotos = new DBNavigator(ClientArea());
    navFotos->setObjectName(u"navFotos"_s);
    navFotos->AddButton(DBNavigator::Insert, u"btnNovaFoto"_s, u"Adicionar"_s);
    navFotos->AddButton(DBNavigator::Delete, u"btnApagarFoto"_s, u"Apagar"_s);
    navFotos->AddButton(DBNavigator::Post, u"btnConfirmarFoto"_s, u"Confirmar"_s);
    navFotos->AddButton(DBNavigator::Cancel, u"btnCancelarFoto"_s, u"Cancelar"_s);
    navFotos->DeleteQuestion = u"Deseja apagar este registro?"_s;
    navFotos->SetDataSource(m_fonte);

    auto *layout = new QGridLayout(ClientArea());
    layout->addWidget(scrGaleria, 0, 0, 1, 4);
    layout->addWidget(new QLabel(u"Descrição"_s, ClientArea()), 1, 0);
    layout->addWidget(edtDescricao, 1, 1);
    layout->addWidget(btnInserirImagem, 1, 2);
    layout->addWidget(navFotos, 2, 0, 1, 4);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);

    // Data changes cover row moves and edits. State changes cover post and cancel, which is when
    // montarPaineis' browse-state check finally lets it rebuild.
    m_fonte->OnDataChange = [this] { montarPaineis(); };
    m_fonte->OnStateChange = [this] { montarPaineis(); };
    // Builds the panels for the rows present when the window opens.
    montarPaineis();
    resize(700, 560);
}

void TcadProdutosGaleria::InserirImagem()
{
    const QString arquivo = Dialogs().OpenFileName(u"Selecione a Foto"_s, filtroImagensGaleria(), u"jpg"_s,
                                                   PastaImagensProdutos());
    // An empty name means the dialog was cancelled; nothing is written.
    if (arquivo.isEmpty())
        return;
    GravarImagemFoto(dtmOvani()->tblProdutosFotos, arquivo);
    // Rebuilt right away so the new picture shows without waiting for a dataset event.
    montarPaineis();
}

void TcadProdutosGaleria::montarPaineis()
{
    Query &fotos = dtmOvani()->tblProdutosFotos;
    // Walking the rows would post a row in edit: the panels wait for the post.
    if (m_montando || fotos.State() != DatasetState::Browse)
        return;
    m_montando = true;
    QList<FotoGaleria> lidas;
    // Captured before the walk moves the cursor; an empty table gives 0.
    const int atual = fotos.IsEmpty() ? 0 : fotos.FieldByName(u"ID_FOTO"_s).AsInteger();
    {
        // Restores the row that was current before the walk. If the bookmark is invalid, the
        // dataset stays on its last row.
        const Bookmark marca = fotos.GetBookmark();
        // Keeps bound controls, such as edtDescricao and the navigator, from following the walk
        // row by row.
        fotos.DisableControls();
        for (fotos.First(); !fotos.Eof(); fotos.Next())
            lidas.append({fotos.FieldByName(u"ID_FOTO"_s).AsInteger(), fotos.FieldByName(u"TX_IMAGEM"_s).AsString(),
                          fotos.FieldByName(u"TX_DESCRICAO"_s).AsString()});
        if (fotos.BookmarkValid(marca))
            fotos.GotoBookmark(marca);
        fotos.EnableControls();
    }
    // A fresh container each time, so no old panel survives a rebuild.
    auto *grade = new QWidget;
    auto *disposicao = new QGridLayout(grade);
    // Emptied first because the old panels are about to be scheduled for deletion.
    paineis.clear();
    for (int i = 0; i < lidas.size(); ++i) {
        auto *painel = new PainelFotoGaleria(grade, lidas[i], lidas[i].id == atual);
        painel->AoClicar = [this](int id) {
            // The lambda captures only the id, so it does not depend on the panel staying alive.
            // CheckBrowseMode posts a pending edit before Locate moves away from that row.
            RunEvent([id] {
                Query &linhas = dtmOvani()->tblProdutosFotos;
                linhas.CheckBrowseMode();
                linhas.Locate(u"ID_FOTO"_s, id);
            });
        };
        // Example: the fifth photo (i = 4) lands in row 1, column 1.
        disposicao->addWidget(painel, i / colunasGaleria, i % colunasGaleria);
        paineis.append(painel);
    }
    // The empty row after the panel rows and column 3 soak up spare space, keeping panels at the
    // top left. Four photos fill rows 0–1, so row 4/3+1 = 2 stretches.
    disposicao->setRowStretch(int(lidas.size()) / colunasGaleria + 1, 1);
    disposicao->setColumnStretch(colunasGaleria, 1);
    // deleteLater rather than delete, because a rebuild can start inside a click on one of the old
    // panels, whose mousePressEvent is still running.
    if (QWidget *antiga = scrGaleria->takeWidget())
        antiga->deleteLater();
    scrGaleria->setWidget(grade);
    m_montando = false;
}
