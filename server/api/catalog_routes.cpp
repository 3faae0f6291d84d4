// Catalogues, stores and virtual currency types: read by players, set by the operator.
#include "server/api/api_error.h"
#include "server/api/economy_rules.h"
#include "server/api/route_handlers.h"

namespace backend_service::routes {

namespace {

// Answers the catalogue, store and currency-type requests: reads turn stored JSON text back into
// answers, and writes check the whole request before they touch the store. The economy checkers
// gather faults in a Problems list, which is copied here into the request's fields so that one
// check() can report them together. Writing starts after that check, inside a single transaction.
// Player and operator reads share the same helpers, and the set and update routes differ just in
// the replace flag they pass.
void note_problems(RequestFields& f, const economy::Problems& problems) {
    for (const auto& [field, problem] : problems.list) {
        f.note(field, "The " + field + " field: " + problem + ".");
    }
}

// Items are stored as JSON text, so each is parsed before it joins the list; pushed as it is, it
// would reach the client as a quoted string. A catalogue without items gives an empty list, while
// read_store treats a missing store as an error.
nlohmann::json read_catalog(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string catalog = economy::catalog_or_default(call.store(), f.text("CatalogVersion"));
    f.check();
    nlohmann::json items = nlohmann::json::array();
    for (const std::string& item : call.store().catalog_items(catalog)) {
        items.push_back(nlohmann::json::parse(item));
    }
    return {{"Catalog", items}};
}

nlohmann::json read_store(RouteCall& call) {
    RequestFields& f = call.fields;
    const std::string store_id = f.required_text("StoreId");
    const std::string catalog = economy::catalog_or_default(call.store(), f.text("CatalogVersion"));
    f.check();
    const auto document = call.store().store_document(catalog, store_id);
    if (!document) {
        throw ApiError(ApiErrorName::StoreNotFound, "The catalogue has no store of that id");
    }
    const nlohmann::json stored = nlohmann::json::parse(*document);
    // The stored document holds just what write_store puts in it, the item list and perhaps
    // marketing data. The store id and catalogue are its lookup keys, so they are filled in from
    // the request.
    nlohmann::json out = {{"Store", stored.value("Store", nlohmann::json::array())},
                          {"StoreId", store_id},
                          {"CatalogVersion", catalog},
                          {"Source", "Store"}};
    if (stored.contains("MarketingData")) {
        out["MarketingData"] = stored["MarketingData"];
    }
    return out;
}

// Admin/SetCatalogItems and Admin/UpdateCatalogItems.
nlohmann::json write_catalog_route(RouteCall& call, bool replace) {
    RequestFields& f = call.fields;
    const std::string catalog = f.required_text("CatalogVersion");
    const nlohmann::json* listed = f.array("Catalog", true);
    const bool make_default = f.flag("SetAsDefaultCatalog").value_or(false);
    economy::Problems problems;
    std::vector<nlohmann::json> items;
    if (listed != nullptr) {
        for (std::size_t i = 0; i < listed->size(); ++i) {
            // The index goes into the field name, so a fault in the second item is reported under
            // Catalog[1].
            items.push_back(economy::catalog_item(
                (*listed)[i], "Catalog[" + std::to_string(i) + "]", catalog, problems));
        }
    }
    note_problems(f, problems);
    // This has to come before the writes: an entry that is not an object came back from
    // catalog_item as JSON null, and write_catalog's at("ItemId") would throw on it.
    f.check();
    // The items and the default-catalogue setting are committed together, so the default cannot
    // name a catalogue whose write did not go through.
    auto transaction = call.store().begin();
    economy::write_catalog(call.store(), catalog, items, replace);
    economy::note_catalog(call.store(), catalog, make_default);
    transaction.commit();
    return nlohmann::json::object();
}

// Admin/SetStoreItems and Admin/UpdateStoreItems.
nlohmann::json write_store_route(RouteCall& call, bool replace) {
    RequestFields& f = call.fields;
    const std::string store_id = f.required_text("StoreId");
    const std::string catalog = economy::catalog_or_default(call.store(), f.text("CatalogVersion"));
    const nlohmann::json* listed = f.array("Store", true);
    const nlohmann::json* marketing = f.object("MarketingData");
    economy::Problems problems;
    std::vector<nlohmann::json> items;
    if (listed != nullptr) {
        for (std::size_t i = 0; i < listed->size(); ++i) {
            items.push_back(
                economy::store_item((*listed)[i], "Store[" + std::to_string(i) + "]", problems));
        }
    }
    note_problems(f, problems);
    f.check();
    auto transaction = call.store().begin();
    // Absent marketing data is passed as JSON null, which write_store reads as "not given": an
    // update then keeps the stored data, a replacement drops it.
    economy::write_store(call.store(), catalog, store_id, items,
                         marketing != nullptr ? *marketing : nlohmann::json(), replace, "Store",
                         problems);
    // The earlier check let the request through with problems still empty, so what is noted here
    // comes from write_store alone: items the catalogue does not have. In that case write_store
    // has stored nothing, and the check stands before the commit.
    note_problems(f, problems);
    f.check();
    transaction.commit();
    return nlohmann::json::object();
}

} // namespace

nlohmann::json get_catalog_items(RouteCall& call) {
    return read_catalog(call);
}

nlohmann::json get_store_items(RouteCall& call) {
    return read_store(call);
}

nlohmann::json admin_get_catalog_items(RouteCall& call) {
    return read_catalog(call);
}

// Items of the catalogue that the request leaves out are removed.
nlohmann::json admin_set_catalog_items(RouteCall& call) {
    return write_catalog_route(call, true);
}

// Items of the catalogue that the request leaves out stay as they are.
nlohmann::json admin_update_catalog_items(RouteCall& call) {
    return write_catalog_route(call, false);
}

nlohmann::json admin_get_store_items(RouteCall& call) {
    return read_store(call);
}

nlohmann::json admin_set_store_items(RouteCall& call) {
    return write_store_route(call, true);
}

nlohmann::json admin_update_store_items(RouteCall& call) {
    return write_store_route(call, false);
}

nlohmann::json admin_add_virtual_currency_types(RouteCall& call) {
    RequestFields& f = call.fields;
    const nlohmann::json* listed = f.array("VirtualCurrencies", true);
    economy::Problems problems;
    std::vector<store::CurrencyType> currencies;
    if (listed != nullptr) {
        for (std::size_t i = 0; i < listed->size(); ++i) {
            currencies.push_back(economy::currency_type(
                (*listed)[i], "VirtualCurrencies[" + std::to_string(i) + "]", problems));
        }
    }
    note_problems(f, problems);
    f.check();
    // The list is written as one unit, after each entry has passed its checks.
    auto transaction = call.store().begin();
    for (const store::CurrencyType& currency : currencies) {
        call.store().put_currency(currency);
    }
    transaction.commit();
    return nlohmann::json::object();
}

// The three names are the ones currency_type reads, so a listed entry has the shape the add route
// accepts.
nlohmann::json admin_list_virtual_currency_types(RouteCall& call) {
    call.fields.check();
    nlohmann::json listed = nlohmann::json::array();
    for (const store::CurrencyType& currency : call.store().currencies()) {
        listed.push_back({{"CurrencyCode", currency.code},
                          {"DisplayName", currency.display_name},
                          {"InitialDeposit", currency.initial_deposit}});
    }
    return {{"VirtualCurrencies", listed}};
}

} // namespace backend_service::routes
