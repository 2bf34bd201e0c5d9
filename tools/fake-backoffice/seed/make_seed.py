#!/usr/bin/env python3
"""Writes the demo restaurant's seed files for the fake back office.

One company ("Demo Restoran", code 1) with one branch, a few users (an
administrator with the PIN pad, a cashier who is the print server, two
waiters who switch by PIN, a kitchen user), two restaurant areas and a
take-away area with tables, a catalogue of a few dozen products with extras,
labels, set menus and two price tags, the payment types and a network bill
printer. Run it from any folder; it writes next to itself.

The demo passwords below are demo data of a test tool, not product defaults.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
COMPANY_ID = 1
BRANCH_ID = 1
COMPANY_GUID = "8d5c2a4e-6b1f-4f0a-9e3d-1a2b3c4d5e01"
TAG_SALON = 1      # price tag of the restaurant areas
TAG_GELAL = 2      # price tag of the take-away area


def dump(name, data):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- printers
printers = [
    {"printerColumnSizeID": 3, "id": 1, "name": "Kasa Yazıcısı", "branchName": "Merkez",
     "companyID": COMPANY_ID, "status": 1, "deviceName": "", "ipAddress": "127.0.0.1:9100",
     "itemLineHeight": 0, "branchID": BRANCH_ID, "guid": "5f0e6c1a-2d3b-4c5d-8e9f-000000000001",
     "timeOut": 5, "printerConnectionTypeID": 2},
    {"printerColumnSizeID": 3, "id": 2, "name": "Mutfak Yazıcısı", "branchName": "Merkez",
     "companyID": COMPANY_ID, "status": 1, "deviceName": "", "ipAddress": "127.0.0.1:9101",
     "itemLineHeight": 0, "branchID": BRANCH_ID, "guid": "5f0e6c1a-2d3b-4c5d-8e9f-000000000002",
     "timeOut": 5, "printerConnectionTypeID": 2},
]

# ------------------------------------------------------------- payments
def ptype(pid, name, color, subs=(), bank=0, card=0):
    return {"isShowDiscountsInCheck": False, "paymentTypeID": pid, "cashregister_id": 0,
            "creditCardID": card, "paymentTypeName": name, "bankID": bank, "color": color,
            "subPaymentTypes": list(subs)}

# Ids with a fixed meaning in the app: 1 cash, 2 card, 3 and 5 EFT (till
# transactions), 4 open account, 9 discount, 10 and 11 rounding down and up,
# 14 kept off the payment on account. Other types take ids outside these.
payment_types = [
    ptype(1, "Nakit", "#1cc88a"),
    ptype(2, "Kredi Kartı", "#4e73df", subs=[
        ptype(2, "Ziraat POS", "#4e73df", bank=1, card=1),
        ptype(2, "Garanti POS", "#36b9cc", bank=2, card=2)]),
    ptype(4, "Açık Hesap", "#f6c23e"),
    ptype(6, "Yemek Kartı", "#e74a3b"),
]
payment_request_types = [{"id": 1, "name": "Nakit", "color": "#1cc88a"},
                         {"id": 2, "name": "Kredi Kartı", "color": "#4e73df"},
                         {"id": 5, "name": "Eft", "color": "#858796"}]

# ---------------------------------------------------------------- tables
def table(tid, name, parent, vendor, tag, capacity=4):
    return {"transferedTableName": "", "isPoolActive": False, "id": tid, "fireUpProductQuantity": 0,
            "netAmount": 0.0, "name": name, "adultPax": 0, "childPax": 0,
            "courrierProviderAutoAssignmentDuration": 0, "orderUsers": "", "menuID": None,
            "guid": None, "companyID": COMPANY_ID, "userID": 0, "userName": "", "customerName": "",
            "capacity": capacity, "status": 1, "isDefaultMenuID": 0, "parentID": parent,
            "productPriceTagID": tag, "productPriceTagName": "Salon" if tag == TAG_SALON else "Gel Al",
            "pictureFile": None, "shortUrl": None, "tableStatusID": 1, "activeUserName": None,
            "vendorTypeID": vendor, "branchID": BRANCH_ID, "activeUserID": 0,
            "tableCreateDate": None, "lastOrderDate": None, "parentTable": []}

areas = []
next_table = 100
for aid, name, vendor, tag, count in [(1, "Salon", 1, TAG_SALON, 8), (2, "Bahçe", 1, TAG_SALON, 6),
                                       (3, "Gel Al", 2, TAG_GELAL, 3)]:
    area = table(aid, name, 0, vendor, tag, capacity=0)
    for n in range(1, count + 1):
        next_table += 1
        label = f"{name} {n}" if vendor == 1 else f"Gel Al {n}"
        area["parentTable"].append(table(next_table, label, aid, vendor, tag))
    areas.append(area)
package_table = table(99, "Paket Servis", 0, 4, TAG_GELAL, capacity=0)

# ---------------------------------------------------------------- branch
branch = {"isAskShowDiscountShouldOnChecks": False, "eBill_EDocumentProviderSettingID": 0,
          "eInvoive_EDocumentProviderSettingID": 0, "id": BRANCH_ID,
          "guid": "0b7e9f4c-3a2d-4e1f-9c8b-7a6d5e4f3a21", "isOpenFirstCategory": True,
          "isCallerIDScreenCloseAfterPackageOrder": False, "name": "Merkez", "branchLogo": "",
          "isUseSeperator": True, "companyID": COMPANY_ID, "sort": 1,
          "address": "Cumhuriyet Cad. No:1 Kadıköy", "phone": "02160000000", "isShowPriceOnButton": True,
          "printerGUID": printers[0]["guid"], "cityID": 34, "districtID": 1, "countryID": 1,
          "cityName": "İstanbul", "districtName": "Kadıköy", "countryName": "Türkiye",
          "currencyTypeID": 1, "currencyTypeName": "Türk Lirası", "currencyTypeSymbol": "₺",
          "eInvoiceAmountLimit": 5000.0, "email": "merkez@demo.example", "warehouseID": 1,
          "isRequestReconciliationsCode": False, "takeAWayServiceTable": None,
          "packageServiceTable": package_table}

company = {"id": COMPANY_ID, "name": "Demo Restoran", "guid": COMPANY_GUID}

# ----------------------------------------------------------------- roles
def menu(mid, name, perms=(), subs=()):
    return {"name": name, "menuID": mid, "url": None,
            "permission": [{"permissionType": p, "description": None, "menuID": mid, "name": None}
                           for p in perms],
            "subMenu": list(subs)}

# The administrator holds every menu and permission the screens test, except
# the two station screens that take the station over when their user logs in
# (kitchen display 143, order-ready board 145): those belong to the kitchen
# and board roles. A test checks that every id the app tests is granted by a
# demo role (tools' own test of the seed).
roles = [
    {"id": 1, "roleName": "Yönetici", "companyID": COMPANY_ID, "userRole": [
        menu(15, "POS", perms=[2, 3, 34, 63, 74, 87, 105]),
        menu(96, "Marş", perms=[]),
        menu(97, "Bildirimler"),
        menu(49, "Paket Servis", perms=[87, 150]),
        menu(44, "Raporlar", subs=[menu(45, "Satış Raporları"), menu(130, "Ürün Durum Raporu"),
                                   menu(85, "Yoğunluk Raporu"), menu(82, "Kasa Performans"),
                                   menu(122, "Kurye Performans"),
                                   menu(123, "Stok", subs=[menu(125, "Stok Sayfaları")]),
                                   menu(124, "Müşteriler"), menu(101, "Cari Raporu")]),
        menu(43, "Kasa", perms=[84, 129], subs=[menu(84, "Mutabakat"), menu(48, "Kasa Hareketleri"),
                                                 menu(88, "Kasa Raporu"), menu(128, "Hesap Alma"),
                                                 menu(129, "Gider Onay")]),
        menu(36, "Gün İşlemleri"),
        menu(114, "Ayarlar", perms=[114, 115], subs=[menu(113, "Hesap Ayarları"), menu(114, "Yazıcı Bul"),
                                                     menu(115, "Yazar Kasa"), menu(116, "Terazi Ayarları"),
                                                     menu(117, "Caller ID Ayarları"), menu(32, "Kullanıcılar"),
                                                     menu(119, "Ürünler"), menu(150, "Gün Bölme")]),
    ]},
    # A waiter takes the payment of a table ("hesap_al", 3): `garson1` holds
    # the payment terminal, so the table's road reaches it.
    {"id": 2, "roleName": "Garson", "companyID": COMPANY_ID, "userRole": [
        menu(15, "POS", perms=[2, 3, 34]),
        menu(96, "Marş"),
        menu(97, "Bildirimler"),
    ]},
    {"id": 3, "roleName": "Mutfak", "companyID": COMPANY_ID, "userRole": [
        menu(143, "Mutfak Ekranı"),
        menu(97, "Bildirimler"),
    ]},
    {"id": 4, "roleName": "Sıra Matik", "companyID": COMPANY_ID, "userRole": [
        menu(145, "Sıra Matik"),
    ]},
]

# ----------------------------------------------------------------- users
def print_mode(uid, rid, area, vendor, order_mode, bill_mode):
    return {"id": rid, "billPrintModeID": bill_mode, "orderPrintModeID": order_mode, "tableID": area,
            "tableName": None, "userID": uid, "vendorTypeID": vendor, "vendorTypeName": None,
            "companyID": COMPANY_ID}

def user(uid, user_name, password, name, surname, role, guid, pin="", print_server=False,
         pin_pad=False, carrier=False, discount=0.0, print_modes=()):
    return {"login": {"password": password},
            "user": {
                "isShowTablePrice": True, "isEnterAddressLastStep": False, "cash_Register_ID": 0,
                "isLocationRequired": False, "discountRate": discount,
                "restaurantBillCopyQuantity": 1, "deliveryBillCopyQuantity": 1,
                "quickSaleBillCopyQuantity": 1, "restaurantOrderCopyQuantity": 1,
                "deliveryOrderCopyQuantity": 1, "quickSaleOrderCopyQuantity": 1, "id": uid,
                "storeVersion": None, "billPrinterID": 1, "labelPrinterID": 0,
                "isResponsibleContact": False, "unReadMessageCount": 0, "userType": 2,
                "isNotCloseTableRestaurantWhenPaymentIscomplete": False, "scaleID": -1,
                "providerCourrierID": 0, "pin": pin, "isActivePinPad": pin_pad,
                "isActivePinPadAutoLogout": False, "branchName": "Merkez", "isCarrier": carrier,
                "isWakelock": False, "isPrintEReceipt": False, "callerID": "",
                "userPrintMode": list(print_modes), "eDocumentProviderSetting": [], "scales": [],
                "paymentTypes": payment_types, "isDirectOrderPrint": True,
                "isPrintServer": print_server, "companyID": COMPANY_ID, "name": name, "gsm": "",
                "surname": surname, "userName": user_name, "branchID": BRANCH_ID,
                "companyGuid": COMPANY_GUID, "email": "", "guid": guid, "ipAddress": "",
                "langCode": "tr", "languageID": 1, "mainCompanyID": COMPANY_ID, "password": "",
                "pushClientID": 0, "roleID": role, "sessionID": "", "status": 1, "timeZone": 3,
                "printerGUID": printers[0]["guid"], "isAbolishBillPrinterMapings": False,
                "carrierUsers": []}}

users = [
    user(1, "admin", "1234", "Ayşe", "Yılmaz", 1, "a1000000-0000-4000-8000-000000000001",
         pin="0000", pin_pad=True, discount=100.0),
    user(2, "kasa", "1234", "Kemal", "Kasa", 1, "a1000000-0000-4000-8000-000000000002",
         print_server=True, discount=10.0,
         print_modes=[print_mode(2, 1, 3, 2, 2, 2)]),
    user(3, "garson1", "1111", "Ali", "Demir", 2, "a1000000-0000-4000-8000-000000000003",
         pin="1111", pin_pad=True),
    user(4, "garson2", "2222", "Zeynep", "Kaya", 2, "a1000000-0000-4000-8000-000000000004",
         pin="2222", pin_pad=True),
    user(5, "mutfak", "1234", "Hasan", "Aşçı", 3, "a1000000-0000-4000-8000-000000000005"),
    user(6, "sira", "1234", "Sıra", "Ekranı", 4, "a1000000-0000-4000-8000-000000000006"),
]

# ------------------------------------------------------------- catalogue
CATS = [  # id, name, color
    (1, "Çorbalar", "#e67e22"), (2, "Izgaralar", "#c0392b"), (3, "Pizzalar", "#d35400"),
    (4, "Burgerler", "#8e44ad"), (5, "Salatalar", "#27ae60"), (6, "İçecekler", "#2980b9"),
    (7, "Tatlılar", "#e84393"), (8, "Menüler", "#16a085"), (9, "Ekstralar", "#7f8c8d"),
]

def cat_name(cid, value, lang=1, code="tr"):
    return {"ID": cid * 10 + lang, "RowID": cid, "Status": 1, "TableName": "Category",
            "ColumnName": "Name", "LanguageID": lang, "LanguageCode": code, "Value": value,
            "MainCategoryID": 0, "CompanyID": COMPANY_ID}

categories = [{"isStopSale": False, "id": cid, "status": 1, "color": color, "parentID": 0, "sort": cid,
               "name": name, "parentName": None, "pictureFile": None, "productCount": 0,
               "companyID": COMPANY_ID, "subCategory": [], "categoryName": [cat_name(cid, name)],
               "branchID": BRANCH_ID} for cid, name, color in CATS]

def name_lang(pid, value, col="Name", lang=1, code="tr"):
    return {"id": pid * 10 + lang, "rowID": pid, "status": 1, "tableName": "Product", "columnName": col,
            "languageID": lang, "languageCode": code, "value": value, "mainCategoryID": 0,
            "companyID": COMPANY_ID}

def service_type_names(service_type, value):
    # The portion's name per language: the portion buttons show it.
    return [{"id": service_type * 10 + lang, "rowID": service_type, "status": 1, "tableName": "ServiceType",
             "columnName": "Name", "languageID": lang, "languageCode": code, "value": value,
             "mainCategoryID": 0, "companyID": COMPANY_ID} for lang, code in [(1, "tr"), (2, "en")]]

price_id = [0]
def price_map(pid, salon, gelal, service_type=1, service_name="Porsiyon", default=True):
    map_id = pid * 10 + service_type
    prices = []
    for tag, amount, tag_name in [(TAG_SALON, salon, "Salon"), (TAG_GELAL, gelal, "Gel Al")]:
        price_id[0] += 1
        prices.append({"id": price_id[0], "companyID": COMPANY_ID, "amount": float(amount),
                       "productPriceTagID": tag, "productPriceMapID": map_id,
                       "productPriceTagName": tag_name})
    return {"id": map_id, "productID": pid, "factor": 1.0, "costAmount": 0.0,
            "serviceTypeID": service_type, "serviceTypeName": service_name, "isMeasure": False,
            "isDefault": default, "companyID": COMPANY_ID, "branchID": BRANCH_ID, "selected": False,
            "productPrice": prices, "serviceType": service_type_names(service_type, service_name)}

def extra(eid, parent, name, price):
    return {"quantity": 1.0, "releaseOrderMinute": 0, "parentProductID": parent, "id": eid,
            "note": None, "categoryID": 9, "categoryName": "Ekstralar", "status": 1, "kdvRateID": 1,
            "langID": 1, "parentID": 0, "companyID": COMPANY_ID, "name": name, "content": None,
            "menuID": None, "labelID": None, "extraProductID": None, "labelProductID": None,
            "setMenuProductID": None, "pictureFile": None, "productTypeID": 3,
            "productTypeName": "Ekstra", "isFastMenu": False, "isMandortiyExtraProduct": False,
            "isReleaseOrder": False, "addExtraProductID": None, "addLabelProductID": None,
            "preparationTime": None, "isCookType": False, "cookTypeID": 0, "isDefault": False,
            "selected": False, "amount": float(price), "nameLangValue": [name_lang(eid, name)],
            "contentLangValue": [], "productPriceMap": [price_map(eid, price, price)],
            "productSalesHours": [], "branchID": BRANCH_ID}

def label(lid, parent, name):
    return {"quantity": 0.0, "releaseOrderMinute": 0, "parentProductID": parent, "id": lid, "note": "",
            "categoryID": 9, "categoryName": "Ekstralar", "status": 1, "kdvRateID": 1, "langID": 1,
            "parentID": 0, "companyID": COMPANY_ID, "name": name, "content": "", "menuID": "",
            "labelID": "", "extraProductID": "", "labelProductID": "", "setMenuProductID": "",
            "pictureFile": "", "productTypeID": 4, "productTypeName": "Etiket", "isFastMenu": False,
            "isMandortiyExtraProduct": False, "isReleaseOrder": False, "addExtraProductID": "",
            "addLabelProductID": "", "preparationTime": "", "isCookType": False, "cookTypeID": 0,
            "isDefault": False, "selected": False, "amount": 0.0,
            "nameLangValue": [name_lang(lid, name)], "contentLangValue": [], "branchID": BRANCH_ID}

def product(pid, cat, name, salon, gelal, ptype=1, extras=(), labels=(), sub=(), set_members=(),
            fast=False, scaled=False, cook=False, mandatory=False, release=False, release_min=0,
            maps=None, note=None):
    cat_label = next(c[1] for c in CATS if c[0] == cat)
    return {"maxQuantity": 0, "isStopSaleQRMenu": False, "isStopSale": False, "customer_name": "",
            "productTagPriceCalculateID": 0, "reasonNote": "", "productChoiceDifferentPrice": 0.0,
            "orderItemStatusID": 0, "isFireUpNoDirectPrint": False, "isCalculatePrice": True,
            "isRequestPriceChange": False, "isScaled": scaled, "isWebSales": True,
            "isRequestQuantityChange": scaled, "fullCategoryName": cat_label, "isPrintCategory": False,
            "selectTypeID": 0, "staticOrderNote": note, "Index": 0, "color": None,
            "additionalProductID": 0, "quantity": 0.0, "releaseOrderMinute": release_min,
            "parentProductID": 0, "id": pid, "note": "", "categoryID": cat, "categoryName": cat_label,
            "status": 1, "kdvRateID": 1, "langID": 1, "parentID": 0, "companyID": COMPANY_ID,
            "name": name, "content": None, "menuID": None, "labelID": None, "extraProductID": "",
            "labelProductID": "", "setMenuProductID": None, "pictureFile": None, "productTypeID": ptype,
            "productTypeName": "Set Menü" if ptype == 2 else "Ürün", "isFastMenu": fast,
            "isMandortiyExtraProduct": mandatory, "isReleaseOrder": release,
            "addExtraProductID": None, "addLabelProductID": None, "preparationTime": None,
            "isCookType": cook, "cookTypeID": 0, "isDefault": False, "selected": False,
            "scaleDefault": [], "productTagGroup": [], "amount": float(salon),
            "nameLangValue": [], "category": [name_lang(cat, cat_label, col="Category")],
            "productName": [name_lang(pid, name), name_lang(pid, name, lang=2, code="en")],
            "additionalProducts": [], "contentLangValue": [],
            "productPriceMap": maps if maps is not None else [price_map(pid, salon, gelal)],
            "setMenuProduct": list(set_members), "subProduct": list(sub), "productSalesHours": [],
            "extraProduct": list(extras), "labelProduct": list(labels), "pictures": [],
            "branchID": BRANCH_ID}

P = []
# Çorbalar
P += [product(101, 1, "Mercimek Çorbası", 60, 65, fast=True, labels=[label(9001, 101, "Limonlu")]),
      product(102, 1, "Ezogelin Çorbası", 60, 65),
      product(103, 1, "İşkembe Çorbası", 90, 95, labels=[label(9002, 103, "Sarımsaklı"),
                                                         label(9003, 103, "Sirkeli")])]
# Izgaralar (cook types, two portions)
P += [product(201, 2, "Adana Kebap", 280, 290, cook=True,
              maps=[price_map(201, 280, 290, 1, "Porsiyon"), price_map(201, 400, 410, 2, "1.5 Porsiyon", False)],
              extras=[extra(8001, 201, "Ekstra Lavaş", 15), extra(8002, 201, "Közlenmiş Biber", 20)]),
      product(202, 2, "Urfa Kebap", 280, 290, cook=True),
      product(203, 2, "Tavuk Şiş", 220, 230, extras=[extra(8003, 203, "Ekstra Pilav", 40)]),
      product(204, 2, "Köfte", 240, 250, fast=True),
      product(205, 2, "Kuzu Pirzola", 480, 490, cook=True, release=True, release_min=10)]
# Pizzalar (mandatory extras)
P += [product(301, 3, "Margarita", 210, 220, mandatory=True,
              extras=[extra(8004, 301, "Ekstra Peynir", 30), extra(8005, 301, "Mantar", 25),
                      extra(8006, 301, "Zeytin", 20)]),
      product(302, 3, "Karışık Pizza", 260, 270,
              extras=[extra(8007, 302, "Ekstra Sucuk", 35), extra(8008, 302, "Acı Sos", 0)]),
      product(303, 3, "Sucuklu Pizza", 240, 250),
      product(304, 3, "Ton Balıklı Pizza", 270, 280)]
# Burgerler
P += [product(401, 4, "Hamburger", 190, 200, cook=True,
              extras=[extra(8009, 401, "Cheddar", 25), extra(8010, 401, "Ekstra Köfte", 80)],
              labels=[label(9004, 401, "Soğansız"), label(9005, 401, "Turşusuz")]),
      product(402, 4, "Cheeseburger", 210, 220, cook=True),
      product(403, 4, "Tavuk Burger", 170, 180)]
# Salatalar
P += [product(501, 5, "Çoban Salata", 80, 85, labels=[label(9006, 501, "Acısız")]),
      product(502, 5, "Sezar Salata", 150, 160),
      product(503, 5, "Mevsim Salata", 90, 95)]
# İçecekler
P += [product(601, 6, "Ayran", 30, 30, fast=True,
              maps=[price_map(601, 30, 30, 3, "Küçük"), price_map(601, 40, 40, 4, "Büyük", False)]),
      product(602, 6, "Kola", 45, 45, fast=True),
      product(603, 6, "Su", 15, 15, fast=True),
      product(604, 6, "Çay", 20, 20, fast=True),
      product(605, 6, "Türk Kahvesi", 50, 50, labels=[label(9007, 605, "Şekerli"), label(9008, 605, "Sade")]),
      product(606, 6, "Taze Portakal Suyu", 70, 75),
      product(607, 6, "Şalgam", 35, 35)]
# Tatlılar (one sold by weight)
P += [product(701, 7, "Künefe", 140, 150, release=True, release_min=15),
      product(702, 7, "Sütlaç", 90, 95),
      product(703, 7, "Baklava (kg)", 900, 900, scaled=True),
      product(704, 7, "Dondurma", 60, 65)]

def choice(pid, parent, name, cat, diff=0.0, default=False, select_type=2):
    sub = product(pid, cat, name, 0, 0)
    # A member carries its set's id as its parent, as the back office sends it.
    sub.update({"parentProductID": parent, "parentID": parent, "selectTypeID": select_type,
                "productChoiceDifferentPrice": float(diff), "isDefault": default, "selected": default,
                "productTypeID": 1, "amount": 0.0})
    return sub

def member(mid, parent, pid, name, cat, diff=0.0, default=False, select_type=2):
    return {"id": mid, "productID": pid, "parentProductID": parent, "productName": name,
            "serviceTypeID": 1, "selectTypeID": select_type, "serviceTypeName": "Porsiyon",
            "categoryID": cat, "factor": 1.0, "productChoiceDifferentPrice": float(diff),
            "isDefault": default, "selected": default, "status": 1}

# Menüler (set menus: one main course and one drink)
P += [product(801, 8, "Kebap Menü", 340, 350, ptype=2,
              sub=[choice(201, 801, "Adana Kebap", 2, default=True), choice(202, 801, "Urfa Kebap", 2),
                   choice(601, 801, "Ayran", 6, default=True), choice(602, 801, "Kola", 6, 10)],
              set_members=[member(1, 801, 201, "Adana Kebap", 2, default=True),
                           member(2, 801, 202, "Urfa Kebap", 2),
                           member(3, 801, 601, "Ayran", 6, default=True),
                           member(4, 801, 602, "Kola", 6, 10)]),
      product(802, 8, "Burger Menü", 260, 270, ptype=2,
              sub=[choice(401, 802, "Hamburger", 4, default=True), choice(402, 802, "Cheeseburger", 4, 20),
                   choice(602, 802, "Kola", 6, default=True), choice(601, 802, "Ayran", 6)],
              set_members=[member(5, 802, 401, "Hamburger", 4, default=True),
                           member(6, 802, 402, "Cheeseburger", 4, 20),
                           member(7, 802, 602, "Kola", 6, default=True),
                           member(8, 802, 601, "Ayran", 6)])]

for c in categories:
    c["productCount"] = sum(1 for p in P if p["categoryID"] == c["id"])

# ---------------------------------------------------------------- print jobs
# One queued cancel slip of returned items for the print-server user (kasa):
# it goes to the bill printer's address, where `fake-printer --port 9100`
# shows it.
def returned_item(iid, name, category, unit, quantity, amount, note=""):
    item = {key: 0 for key in ("categoryID", "orderItemStatusID", "langID", "ordersID", "checkID",
                               "productID", "productPriceID", "parentID", "cookTypeID", "productTypeID",
                               "serviceTypeID", "productPriceTagID")}
    item.update({"id": iid, "companyID": COMPANY_ID, "status": 1, "name": name, "fullCategoryName": category,
                 "serviceTypeName": unit, "quantity": quantity, "amount": amount, "costAmount": 0.0,
                 "taxAmount": 0.0, "note": note, "setMenuProduct": ""})
    return item


return_order = [{
    "checksID": 1001, "orderNo": 7, "checkNo": 42, "fontType": 1, "vendorType": 1, "minSlipY": 2,
    "printerConnectionType": 2, "printerIPAddress": "127.0.0.1:9100", "printerDeviceName": "",
    "printerName": "Kasa Yazıcısı", "title": "İade", "tableName": "Salon 1",
    "userName": "Kasa", "dateTime": "2024-03-05T09:05:00",
    "orderItems": [
        returned_item(9001, "Adana Kebap", "Kebaplar", "Porsiyon", 1.0, 250.0, "acısız"),
        returned_item(9002, "Ayran", "İçecekler", "Adet", 2.0, 60.0),
    ],
}]
# A kitchen slip ("Order", Medium 80 mm, one held item) for the kitchen
# printer (`fake-printer --port 9101`) and a delivery bill ("Bill", the
# simple layout with QR code and barcode) for the bill printer. Sending an
# order or asking for a bill in the demo queues more of these.
kitchen_order = [{
    "checksID": 1002, "orderNo": 3, "checkNo": 43, "fontType": 2, "vendorType": 1, "minSlipY": 2,
    "printerColumnSizeID": 2, "printerConnectionType": 2, "printerIPAddress": "127.0.0.1:9101",
    "printerDeviceName": "", "printerName": "Mutfak Yazıcısı", "tableName": "Salon 2", "userName": "Garson Bir",
    "dateTime": "2024-03-05T12:40:00", "orderNote": "Çocuk sandalyesi",
    "orderItems": [
        dict(returned_item(9011, "Adana Kebap", "Kebaplar", "Porsiyon", 2.0, 500.0, "acısız"),
             labelProduct="az pişmiş,,soğansız", extraProduct="Ekstra lavaş", productTypeID=1),
        dict(returned_item(9012, "Künefe", "Tatlılar", "Adet", 1.0, 120.0), productTypeID=1,
             isReleaseOrder=True, releaseOrderMinute=15),
    ],
}]
bill_order = [{
    "checksID": 1003, "orderNo": 1, "checkNo": 44, "fontType": 1, "vendorType": 4, "minSlipY": 0,
    "billTemplateID": 3, "printerColumnSizeID": 2, "printerConnectionType": 2,
    "printerIPAddress": "127.0.0.1:9100", "printerDeviceName": "", "isPrintQRCodeChecksID": True,
    "tableName": "Paket", "userName": "Kasa", "dateTime": "2024-03-05T19:10:00",
    "scheduledDeliveryTime": "2024-03-05T19:45:00", "paymentRequestTypeName": "Kapıda kredi kartı",
    "vendorIntegrationName": "Yemek Platformu", "vendorCheckNo": "YP-55821", "orderCount": 3,
    "customerName": "Zeynep Çelik", "customerPhone": "0532 000 00 00",
    "customerAddress": "Bağdat Caddesi No 12 Daire 5 Kadıköy İstanbul", "customerAddressDescription": "Eczane yanı",
    "orderNote": "Zili çalmayın", "billFooterNote": "Afiyet olsun",
    "payment": {"remainingAmount": 370.0, "totalAmount": 370.0, "paymentItem": []},
    "orderItems": [
        returned_item(9021, "Lahmacun", "Pideler", "Adet", 3.0, 270.0, "bol limon"),
        returned_item(9022, "Ayran", "İçecekler", "Adet", 2.0, 100.0),
    ],
}]


def job(jid, kind, payload, fee=0.0):
    return {"id": jid, "processValue": kind, "jobs": json.dumps(payload, ensure_ascii=False),
            "userID": 0, "printerGuid": None, "serviceFee": fee, "isComplate": False, "companyID": COMPANY_ID,
            "createDate": "2024-03-05T09:06:00"}


print_jobs = [job(501, "ReturnOrder", return_order), job(502, "Order", kitchen_order),
              job(503, "Bill", bill_order)]

dump("company.json", company)
dump("branch.json", branch)
dump("users.json", users)
dump("roles.json", roles)
dump("tables.json", areas)
dump("categories.json", categories)
dump("products.json", P)
dump("printers.json", printers)
dump("paymentTypes.json", payment_types)
dump("printJobs.json", print_jobs)
dump("settings.json", {
    "productVersion": "2024.1",
    "appVersion": "1.2.38",
    "billPrinterID": 1,
    "paymentRequestTypes": payment_request_types,
    "tableTags": [{"id": 1, "tag": "Teras", "branchID": BRANCH_ID, "companyID": COMPANY_ID, "status": 1},
                  {"id": 2, "tag": "VIP", "branchID": BRANCH_ID, "companyID": COMPANY_ID, "status": 1}],
    "deliveryTags": [{"id": 1, "tag": "Zili çalmayın", "branchID": BRANCH_ID, "companyID": COMPANY_ID, "status": 1},
                     {"id": 2, "tag": "Kapıya bırakın", "branchID": BRANCH_ID, "companyID": COMPANY_ID, "status": 1}],
})
print("seed written:", len(P), "products,", len(categories), "categories,",
      sum(len(a["parentTable"]) for a in areas), "tables,", len(users), "users")
