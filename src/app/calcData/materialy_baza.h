#pragma once

#include <QString>

#include <memory>
#include <vector>

class QAbstractListModel;

namespace app {

/// A thickness in which a product is offered.
struct grubosc_rekord {
    double d = 0;       ///< m
    double lambda = 0;  ///< W/(m·K)
    double pe = 0;      ///< Embodied primary energy, GJ per m² and unit of thermal resistance.
    double gwp = 0;     ///< Embodied CO2, likewise.
    double cost_m2 = 0; ///< Installed, €.
};

/// An insulation product.
struct material_rekord {
    int id = 0;
    QString hash;
    QString name;
    double cost_m3 = 0; ///< With cost_m2, what `get_cena_m2` goes by; the engine takes the thickness's price.
    double cost_m2 = 0;
    std::vector<grubosc_rekord> thickness;
};

} // namespace app

/// The insulation products on offer. The lookups search those of `config.country` and give null or NaN for
/// what is not there. A thickness is in metres and must match exactly.
namespace app::materialy_baza {

const std::vector<material_rekord>& MATERIALY_BE();
const std::vector<material_rekord>& MATERIALY_NL();
/// Empty for a country without products.
const std::vector<material_rekord>& MATERIALY();

/// By its place in `MATERIALY`, which is how a project names its product.
const material_rekord* productAt(int index);
/// The name of the product at that place; empty where there is none.
QString nameAt(int index);
const material_rekord* get_material(const QString& hash);
const std::vector<grubosc_rekord>* get_lista_grubosci(const QString& hash);
const grubosc_rekord* get_grubosc_dane(const QString& hash, double d);
void set_grubosc_dane(const QString& hash, double d, double grubosc_rekord::*key, double value);
double get_cena_m2(const QString& hash, double d);

/// One thickness of one product, as an entry of a list to choose from.
struct ThicknessItem {
    QString data; ///< "<hash>|<d>"
    QString label;
};

std::vector<ThicknessItem> get_lista_grubosci_all();
/// The same items as a list model: the label under Qt::DisplayRole, the data under Qt::UserRole.
std::unique_ptr<QAbstractListModel> get_lista_grubosci_all_dp();

} // namespace app::materialy_baza
