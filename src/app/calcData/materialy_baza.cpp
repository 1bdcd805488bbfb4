/*
 * Keeps one product table for each of two countries in memory and answers the lookups from the
 * table that `config.country` selects at the time of the call. A lookup goes from a hash to a
 * product and then from a thickness to its row, and passes null on when either step fails. The
 * tables can be changed: `set_grubosc_dane` writes into the row that the const lookups hand out,
 * so whoever holds a pointer to it sees the new value.
 */
#include "app/calcData/materialy_baza.h"

#include "app/config.h"
#include "platform/base/numbers.h"
#include "utils/find_record.h"

#include <QAbstractListModel>

#include <array>

namespace app::materialy_baza {

namespace {

using Products = std::vector<material_rekord>;

// In metres. `cavityWall` pairs these with prices by position; a thickness added here without a
// price in both calls would get the price 0, since a short initializer fills the array with zeros.
constexpr std::array thicknesses{0.05, 0.055, 0.06, 0.065, 0.07, 0.075, 0.08, 0.085, 0.09, 0.095, 0.1};

material_rekord cavityWall(const std::array<double, thicknesses.size()>& installedPrices)
{
    material_rekord product{.id = 1,
                            .hash = "mirovel_cavity_wall_034",
                            .name = "Mirovel Cavity Wall",
                            .cost_m3 = 100,
                            .cost_m2 = 10};
    for (std::size_t i = 0; i < thicknesses.size(); ++i) {
        product.thickness.push_back({.d = thicknesses[i],
                                     .lambda = 0.034,
                                     .pe = 0.029478,
                                     .gwp = 1.5334,
                                     .cost_m2 = installedPrices[i]});
    }
    return product;
}

// `none` gives an unlisted country an empty list to refer to, so callers need no null check on the
// list itself.
struct Tables {
    Products belgium{cavityWall({21, 21, 21, 21, 21, 21, 22, 22, 23, 23, 24})};
    Products netherlands{cavityWall({15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15})};
    Products none;
};

Tables& tables()
{
    static Tables instance;
    return instance;
}

Products& currentProducts()
{
    // Compared anew on each call, so a change of country takes effect at once, while pointers
    // fetched earlier still lead into the former country's table.
    if (config.country == "bl")
        return tables().belgium;
    return config.country == "nl" ? tables().netherlands : tables().none;
}

grubosc_rekord* findThickness(const QString& hash, double d)
{
    material_rekord* product = utils::findRecord(currentProducts(), &material_rekord::hash, hash);
    return product ? utils::findRecord(product->thickness, &grubosc_rekord::d, d) : nullptr;
}

// Copies its items when it is built, so it keeps the products of the country set at that moment.
class ThicknessModel final : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent) const override
    {
        // A valid parent is an item of this flat list, and items have no children.
        return parent.isValid() ? 0 : int(m_items.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::UserRole))
            return {};
        const ThicknessItem& item = m_items[index.row()];
        return role == Qt::DisplayRole ? item.label : item.data;
    }

private:
    std::vector<ThicknessItem> m_items = get_lista_grubosci_all();
};

} // namespace

const Products& MATERIALY_BE()
{
    return tables().belgium;
}

const Products& MATERIALY_NL()
{
    return tables().netherlands;
}

const Products& MATERIALY()
{
    return currentProducts();
}

const material_rekord* productAt(int index)
{
    return index >= 0 && index < std::ssize(MATERIALY()) ? &MATERIALY()[index] : nullptr;
}

QString nameAt(int index)
{
    const material_rekord* product = productAt(index);
    return product ? product->name : QString();
}

const material_rekord* get_material(const QString& hash)
{
    return utils::findRecord(MATERIALY(), &material_rekord::hash, hash);
}

const std::vector<grubosc_rekord>* get_lista_grubosci(const QString& hash)
{
    const material_rekord* product = get_material(hash);
    return product ? &product->thickness : nullptr;
}

const grubosc_rekord* get_grubosc_dane(const QString& hash, double d)
{
    return findThickness(hash, d);
}

// An unknown hash or thickness changes nothing and is not reported. `get_cena_m2` does not notice
// a changed row, since it reads the product's own costs.
void set_grubosc_dane(const QString& hash, double d, double grubosc_rekord::*key, double value)
{
    if (grubosc_rekord* row = findThickness(hash, d))
        row->*key = value;
}

// A linear price that needs no row for the thickness: 0.1 m costs 100 * 0.1 + 10 = 20, whereas the
// Belgian row for 0.1 m has 24 installed.
double get_cena_m2(const QString& hash, double d)
{
    const material_rekord* product = get_material(hash);
    return product ? product->cost_m3 * d + product->cost_m2 : platform::notANumber;
}

std::vector<ThicknessItem> get_lista_grubosci_all()
{
    std::vector<ThicknessItem> items;
    for (const material_rekord& product : MATERIALY()) {
        for (const grubosc_rekord& row : product.thickness) {
            // The single decimal tells the half centimetres apart: 0.055 m is labelled 5.5 cm and
            // 0.06 m 6.0 cm.
            items.push_back({product.hash + '|' + platform::numberText(row.d),
                             product.name + ": " + QString::number(row.d * 100, 'f', 1) + " cm"});
        }
    }
    return items;
}

std::unique_ptr<QAbstractListModel> get_lista_grubosci_all_dp()
{
    return std::make_unique<ThicknessModel>();
}

} // namespace app::materialy_baza
