/*
 * Turns a page, section, group, band or item into a list of editable properties for the layout
 * editor. Builder appends one ReportProperty per member, with a getter that reads it and a setter
 * that validates the incoming QVariant before assigning, so a rejected value throws
 * ReportLayoutError and leaves the member as it was. The closures hold references to the layout's
 * members, so a list stays usable only while the part it describes still exists in place. ofItem
 * adds name, rectangle and visibility, then each group of properties whose item type the item
 * matches.
 */
#include "platform/report/ReportLayoutProperties.h"

#include "platform/report/ReportItemBarcode.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemImage.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemLine.h"
#include "platform/report/ReportItemMemo.h"
#include "platform/report/ReportItemRichText.h"
#include "platform/report/ReportItemShape.h"
#include "platform/report/ReportItemSystemField.h"
#include "platform/report/ReportJson.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportLayoutEditing.h"

namespace ReportLayoutProperties {

namespace {

using Kind = ReportProperty::Kind;

// Builds a property list from the members of a part of the layout.
class Builder {
public:
    // Moves the list out, so a Builder yields one list only.
    ReportProperties take() { return std::move(m_properties); }

    // Stored as entered, with no trimming or checks.
    void text(const QString &label, QString &member, Kind kind = Kind::Text)
    {
        add(label, kind, [&member] { return QVariant(member); },
            [&member](const QVariant &value) { member = value.toString(); });
    }
    void trimmedText(const QString &label, QString &member)
    {
        add(label, Kind::Text, [&member] { return QVariant(member); },
            [&member](const QVariant &value) { member = value.toString().trimmed(); });
    }
    // The range is checked on set and also recorded on the property for the editor; the default
    // allows 0 to 10000.
    void number(const QString &label, double &member, double minimum = 0, double maximum = 10000)
    {
        ReportProperty &property = add(label, Kind::Number, [&member] { return QVariant(member); },
                                       [&member, label, minimum, maximum](const QVariant &value) {
                                           member = checked(label, value.toDouble(), minimum, maximum);
                                       });
        property.minimum = minimum;
        property.maximum = maximum;
    }
    // A number read and written through functions (a rectangle's side, a margin).
    void measure(const QString &label, std::function<double()> get, std::function<void(double)> set,
                 double maximum = 2000)
    {
        // Minimum is fixed at 0 and only the maximum is recorded on the property; get and set are
        // copied into the closures.
        ReportProperty &property = add(label, Kind::Number, [get] { return QVariant(get()); },
                                       [set, label, maximum](const QVariant &value) {
                                           set(checked(label, value.toDouble(), 0, maximum));
                                       });
        property.maximum = maximum;
    }
    void integer(const QString &label, int &member, int minimum, int maximum)
    {
        ReportProperty &property = add(label, Kind::Integer, [&member] { return QVariant(member); },
                                       [&member, label, minimum, maximum](const QVariant &value) {
                                           // toInt is checked before the cast: with columns 1 to
                                           // 50, an entry of 0 throws and the page keeps its
                                           // columns.
                                           member = int(checked(label, value.toInt(), minimum, maximum));
                                       });
        property.minimum = minimum;
        property.maximum = maximum;
    }
    void boolean(const QString &label, bool &member)
    {
        add(label, Kind::Boolean, [&member] { return QVariant(member); },
            [&member](const QVariant &value) { member = value.toBool(); });
    }
    template <typename Enum>
    void choice(const QString &label, Enum &member, const QStringList &choices)
    {
        // The enum travels as its int index into choices, so choices must list names in enum
        // order; with three choices only 0 to 2 are accepted.
        ReportProperty &property = add(label, Kind::Choice, [&member] { return QVariant(int(member)); },
                                       [&member, label, count = int(choices.size())](const QVariant &value) {
                                           member = Enum(int(checked(label, value.toInt(), 0, count - 1)));
                                       });
        property.choices = choices;
    }
    void color(const QString &label, QColor &member)
    {
        // Shown in #rrggbb form, with no alpha; an invalid colour shows as an empty text.
        add(label, Kind::Color, [&member] { return QVariant(member.isValid() ? member.name() : QString()); },
            [&member, label](const QVariant &value) {
                // An empty entry clears the colour; any text QColor::fromString accepts is taken,
                // names included.
                const QString text = value.toString().trimmed();
                if (text.isEmpty()) {
                    member = QColor();
                    return;
                }
                const QColor color = QColor::fromString(text);
                if (!color.isValid())
                    throw ReportLayoutError(QStringLiteral("Cor inválida em \"%1\": %2").arg(label, text));
                member = color;
            });
    }
    // The returned reference is used right away by the callers to set range or choices, before any
    // other property is added.
    ReportProperty &add(const QString &label, Kind kind, std::function<QVariant()> get,
                        std::function<void(const QVariant &)> set)
    {
        ReportProperty property;
        property.label = label;
        property.kind = kind;
        property.get = std::move(get);
        property.set = std::move(set);
        m_properties.push_back(std::move(property));
        return m_properties.back();
    }

    // Inclusive on both ends: with 0 to 20, 20 is kept and 25 throws "deve estar entre 0 e 20.".
    static double checked(const QString &label, double value, double minimum, double maximum)
    {
        if (value < minimum || value > maximum)
            throw ReportLayoutError(QStringLiteral("\"%1\" deve estar entre %2 e %3.")
                                        .arg(label, QString::number(minimum), QString::number(maximum)));
        return value;
    }

private:
    // Filled in call order, which is the order the properties are listed.
    ReportProperties m_properties;
};

// A band's or an item's name: not empty, and used by nothing else in the layout.
void addName(Builder &builder, ReportLayout &layout, QString &member)
{
    // Shared by bands and items, which both need a name unique in the whole layout.
    builder.add(QStringLiteral("Nome"), Kind::Text, [&member] { return QVariant(member); },
                [&layout, &member](const QVariant &value) {
                    const QString name = value.toString().trimmed();
                    // Re-entering the current name is accepted without the check, since nameInUse
                    // would find the part itself.
                    if (name == member)
                        return;
                    if (name.isEmpty())
                        throw ReportLayoutError(QStringLiteral("Informe o nome."));
                    // A name taken by any band, group or item of any section is refused, so
                    // lookups by name stay unambiguous.
                    if (ReportLayoutEditing::nameInUse(layout, name))
                        throw ReportLayoutError(
                            QStringLiteral("Já existe no relatório uma parte com o nome \"%1\".").arg(name));
                    member = name;
                });
}

// Each side is kept in 0 to 2000 mm; changing width or height keeps the top-left corner in place.
void addRect(Builder &builder, QRectF &rect)
{
    // Moving keeps the size.
    builder.measure(QStringLiteral("Esquerda (mm)"), [&rect] { return rect.x(); },
                    [&rect](double value) { rect.moveLeft(value); });
    builder.measure(QStringLiteral("Topo (mm)"), [&rect] { return rect.y(); },
                    [&rect](double value) { rect.moveTop(value); });
    builder.measure(QStringLiteral("Largura (mm)"), [&rect] { return rect.width(); },
                    [&rect](double value) { rect.setWidth(value); });
    builder.measure(QStringLiteral("Altura (mm)"), [&rect] { return rect.height(); },
                    [&rect](double value) { rect.setHeight(value); });
}

// Size is limited to 1 to 200; the barcode passes false because it has its own colour property.
void addFont(Builder &builder, ReportFont &font, bool withColor = true)
{
    builder.trimmedText(QStringLiteral("Fonte"), font.family);
    builder.number(QStringLiteral("Tamanho da fonte"), font.size, 1, 200);
    builder.boolean(QStringLiteral("Negrito"), font.bold);
    builder.boolean(QStringLiteral("Itálico"), font.italic);
    builder.boolean(QStringLiteral("Sublinhado"), font.underline);
    if (withColor)
        builder.color(QStringLiteral("Cor da fonte"), font.color);
}

// Both the data source and the field name are trimmed on set.
void addField(Builder &builder, ReportFieldBinding &binding)
{
    builder.trimmedText(QStringLiteral("Dados"), binding.pipeline);
    builder.trimmedText(QStringLiteral("Campo"), binding.field);
}

void addPen(Builder &builder, ReportPen &pen)
{
    // Line width is limited to 0 to 20 mm.
    builder.number(QStringLiteral("Espessura da linha (mm)"), pen.width, 0, 20);
    builder.color(QStringLiteral("Cor da linha"), pen.color);
}

void addTextItem(Builder &builder, ReportTextItem &item)
{
    addFont(builder, item.font);
    // Choice lists follow the order of each enum's values, as choice requires.
    builder.choice(QStringLiteral("Alinhamento"), item.hAlign,
                   {QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita")});
    builder.choice(QStringLiteral("Alinhamento vertical"), item.vAlign,
                   {QStringLiteral("Topo"), QStringLiteral("Centro"), QStringLiteral("Base")});
    // Rotation may be from -360 to 360 degrees.
    builder.number(QStringLiteral("Rotação (graus)"), item.rotation, -360, 360);
    builder.boolean(QStringLiteral("Quebrar linhas"), item.wordWrap);
    builder.boolean(QStringLiteral("Esticar a faixa"), item.stretch);
    builder.boolean(QStringLiteral("Reduzir até caber"), item.shrinkToFit);
    builder.number(QStringLiteral("Folga ao reduzir (mm)"), item.shrinkSpare, 0, 100);
}

// The blocks are independent ifs, not else-ifs, so an item that matches several types gets every
// matching group, in this order.
void addItemProperties(Builder &builder, ReportItem &item)
{
    if (auto *label = dynamic_cast<ReportItemLabel *>(&item))
        builder.text(QStringLiteral("Texto"), label->caption);
    if (auto *data = dynamic_cast<ReportItemDataText *>(&item)) {
        addField(builder, data->data);
        builder.text(QStringLiteral("Máscara"), data->mask);
    }
    if (auto *memo = dynamic_cast<ReportItemMemo *>(&item)) {
        // Edited as one text with a line per entry.
        builder.add(QStringLiteral("Linhas"), Kind::LongText, [memo] { return QVariant(memo->lines.join(u'\n')); },
                    [memo](const QVariant &value) {
                        const QString text = value.toString();
                        // An empty text gives no lines rather than one empty line.
                        memo->lines = text.isEmpty() ? QStringList() : text.split(u'\n');
                    });
    }
    if (auto *system = dynamic_cast<ReportItemSystemField *>(&item)) {
        builder.choice(QStringLiteral("Mostra"), system->kind,
                       {QStringLiteral("Número da página"), QStringLiteral("Total de páginas"),
                        QStringLiteral("Página n de m"), QStringLiteral("Data"), QStringLiteral("Hora"),
                        QStringLiteral("Data e hora")});
        builder.text(QStringLiteral("Formato"), system->format);
    }
    // Applies to any item derived from ReportTextItem, after its type's own properties.
    if (auto *text = dynamic_cast<ReportTextItem *>(&item))
        addTextItem(builder, *text);
    if (auto *rich = dynamic_cast<ReportItemRichText *>(&item)) {
        builder.text(QStringLiteral("Texto (HTML)"), rich->html, Kind::LongText);
        addField(builder, rich->data);
        addFont(builder, rich->font);
        builder.boolean(QStringLiteral("Esticar a faixa"), rich->stretch);
    }
    if (auto *line = dynamic_cast<ReportItemLine *>(&item)) {
        addPen(builder, line->pen);
        builder.boolean(QStringLiteral("Acompanhar a faixa"), line->stretchWithBand);
    }
    if (auto *shape = dynamic_cast<ReportItemShape *>(&item)) {
        addPen(builder, shape->pen);
        builder.color(QStringLiteral("Preenchimento"), shape->fill);
        builder.boolean(QStringLiteral("Acompanhar a faixa"), shape->stretchWithBand);
    }
    if (auto *image = dynamic_cast<ReportItemImage *>(&item)) {
        addField(builder, image->data);
        builder.trimmedText(QStringLiteral("Arquivo"), image->fileName);
        builder.choice(QStringLiteral("Ajuste"), image->fit,
                       {QStringLiteral("Esticar"), QStringLiteral("Proporcional"), QStringLiteral("Tamanho natural")});
        builder.boolean(QStringLiteral("Centralizar"), image->center);
        builder.boolean(QStringLiteral("Marca d'água"), image->background);
    }
    if (auto *barcode = dynamic_cast<ReportItemBarcode *>(&item)) {
        builder.choice(QStringLiteral("Tipo de código"), barcode->type,
                       {QStringLiteral("Code 128"), QStringLiteral("Intercalado 2 de 5"), QStringLiteral("Code 39"),
                        QStringLiteral("QR Code")});
        addField(builder, barcode->data);
        builder.text(QStringLiteral("Texto"), barcode->text);
        builder.boolean(QStringLiteral("Dígito verificador"), barcode->checkDigit);
        builder.boolean(QStringLiteral("Mostrar o texto"), barcode->showText);
        // Degrees are kept but shown as a choice index: 270 shows as 3, and choosing 2 stores 180.
        builder.add(QStringLiteral("Rotação (graus)"), Kind::Choice,
                    [barcode] { return QVariant(barcode->rotation / 90); },
                    [barcode](const QVariant &value) {
                        barcode->rotation = int(Builder::checked(QStringLiteral("Rotação (graus)"), value.toInt(), 0, 3)) * 90;
                    })
            .choices = {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")};
        // No font colour here; the barcode's own Cor follows.
        addFont(builder, barcode->font, false);
        builder.color(QStringLiteral("Cor"), barcode->color);
    }
}

}  // namespace

// Paper sizes are kept in 10 to 2000 mm, margins in 0 to 200 mm through measure, and columns in 1
// to 50.
ReportProperties ofPage(ReportLayout &layout)
{
    Builder builder;
    ReportPageSetup &page = layout.page;
    builder.number(QStringLiteral("Largura do papel (mm)"), page.width, 10, 2000);
    builder.number(QStringLiteral("Altura do papel (mm)"), page.height, 10, 2000);
    QMarginsF &margins = page.margins;
    // QMarginsF has no references to its sides, so margins go through measure with getter and
    // setter functions.
    builder.measure(QStringLiteral("Margem esquerda (mm)"), [&margins] { return margins.left(); },
                    [&margins](double value) { margins.setLeft(value); }, 200);
    builder.measure(QStringLiteral("Margem superior (mm)"), [&margins] { return margins.top(); },
                    [&margins](double value) { margins.setTop(value); }, 200);
    builder.measure(QStringLiteral("Margem direita (mm)"), [&margins] { return margins.right(); },
                    [&margins](double value) { margins.setRight(value); }, 200);
    builder.measure(QStringLiteral("Margem inferior (mm)"), [&margins] { return margins.bottom(); },
                    [&margins](double value) { margins.setBottom(value); }, 200);
    builder.integer(QStringLiteral("Colunas"), page.columns, 1, 50);
    builder.number(QStringLiteral("Largura da coluna (mm)"), page.columnWidth, 0, 2000);
    builder.number(QStringLiteral("Espaço entre colunas (mm)"), page.columnSpacing, 0, 2000);
    builder.choice(QStringLiteral("Ordem das colunas"), page.columnOrder,
                   {QStringLiteral("Para baixo"), QStringLiteral("Para o lado")});
    // The choices follow NoDataMode's order: BlankReport is 0, BlankPage is 1.
    builder.choice(QStringLiteral("Sem dados"), layout.noDataMode,
                   {QStringLiteral("Relatório em branco"), QStringLiteral("Página em branco")});
    builder.boolean(QStringLiteral("Avisar quando não houver dados"), layout.noDataMessage);
    return builder.take();
}

// A section has no name property; its data source and master and detail link fields are trimmed
// text with no further checks.
ReportProperties ofSection(ReportSection &section)
{
    Builder builder;
    builder.trimmedText(QStringLiteral("Dados"), section.pipeline);
    builder.trimmedText(QStringLiteral("Campo mestre"), section.masterField);
    builder.trimmedText(QStringLiteral("Campo detalhe"), section.detailField);
    return builder.take();
}

ReportProperties ofGroup(ReportGroup &group)
{
    Builder builder;
    // The break field must not be blank, but unlike names it need not be unique.
    builder.add(QStringLiteral("Campo de quebra"), Kind::Text, [&group] { return QVariant(group.field); },
                [&group](const QVariant &value) {
                    const QString field = value.toString().trimmed();
                    if (field.isEmpty())
                        throw ReportLayoutError(QStringLiteral("Informe o campo de quebra do grupo."));
                    group.field = field;
                });
    builder.boolean(QStringLiteral("Manter junto"), group.keepTogether);
    return builder.take();
}

// Every band gets name, height, visibility and background colour; the page-only flags are added
// only where they apply.
ReportProperties ofBand(ReportLayout &layout, ReportBand &band)
{
    Builder builder;
    addName(builder, layout, band.name);
    builder.number(QStringLiteral("Altura (mm)"), band.height, 0, 2000);
    builder.boolean(QStringLiteral("Visível"), band.visible);
    // First-page-only is offered for page headers and footers, last-page-only for page footers
    // alone.
    if (band.kind == ReportBandKind::PageHeader || band.kind == ReportBandKind::PageFooter)
        builder.boolean(QStringLiteral("Só na primeira página"), band.firstPageOnly);
    if (band.kind == ReportBandKind::PageFooter)
        builder.boolean(QStringLiteral("Só na última página"), band.lastPageOnly);
    builder.color(QStringLiteral("Cor de fundo"), band.color);
    return builder.take();
}

ReportProperties ofItem(ReportLayout &layout, ReportItem &item)
{
    Builder builder;
    // Name, position and size, and visibility come first for every item, then the type's own
    // properties.
    addName(builder, layout, item.name);
    addRect(builder, item.rect);
    builder.boolean(QStringLiteral("Visível"), item.visible);
    addItemProperties(builder, item);
    return builder.take();
}

// Returns the first property with that label, or null when none has it.
const ReportProperty *find(const ReportProperties &properties, const QString &label)
{
    for (const ReportProperty &property : properties) {
        if (property.label == label)
            return &property;
    }
    return nullptr;
}

}  // namespace ReportLayoutProperties
