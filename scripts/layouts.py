#!/usr/bin/env python3
"""Writes the delivered report layouts, reports/*.xml.

The layouts are data the office may change in the designer; this script is
where the versions shipped with the program are drawn, so that the columns of
every list line up and the company header and page footer are the same in
each file. Run it from anywhere: python3 scripts/layouts.py
"""

import os
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "reports")

PORTRAIT = 190.0   # A4 inside 10 mm margins
LANDSCAPE = 277.0

GREY = "#e6e6e6"


def cur_fmt(ds):
    """Amount format chosen per row by the row's currency."""
    return ("[CASE(%s.\"DOVIZ\", 'TL', '#,##0.00 ₺', 'DOLAR', '#,##0.00 $', "
            "'EURO', '#,##0.00 €', '#,##0.00 ')]" % ds)


def f(ds, field):
    return '[%s."%s"]' % (ds, field)


def num(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return s if s else "0"


class Obj:
    def __init__(self, tag, name, x, y, w, h, content=None, **attrs):
        self.tag, self.name = tag, name
        self.geo = (x, y, w, h)
        self.content = content
        self.attrs = attrs

    def xml(self):
        x, y, w, h = self.geo
        parts = ["name=%s" % quoteattr(self.name)]
        if x:
            parts.append('left="%s"' % num(x))
        if y:
            parts.append('top="%s"' % num(y))
        parts.append('width="%s" height="%s"' % (num(w), num(h)))
        for k, v in self.attrs.items():
            if v is None:
                continue
            if isinstance(v, bool):
                v = "true" if v else "false"
            elif isinstance(v, float):
                v = num(v)
            parts.append("%s=%s" % (k, quoteattr(str(v))))
        head = "<%s %s" % (self.tag, " ".join(parts))
        if self.content is None:
            return head + "/>"
        return head + ">" + escape(self.content) + "</%s>" % self.tag


class Band:
    def __init__(self, layout, type_, name=None, height=6, **attrs):
        self.layout = layout
        self.type = type_
        self.name = name or layout.auto(type_)
        self.height = height
        self.attrs = attrs
        self.objs = []
        layout.bands.append(self)

    def add(self, o):
        self.objs.append(o)
        return o

    def text(self, x, y, w, h, content, name=None, **attrs):
        return self.add(Obj("text", name or self.layout.auto("Memo"), x, y, w, h, content, **attrs))

    def line(self, x, y, w, h=0, name=None, **attrs):
        return self.add(Obj("line", name or self.layout.auto("Line"), x, y, w, h, **attrs))

    def rect(self, x, y, w, h, name=None, **attrs):
        return self.add(Obj("rect", name or self.layout.auto("Rect"), x, y, w, h, **attrs))

    def picture(self, x, y, w, h, name, **attrs):
        return self.add(Obj("picture", name, x, y, w, h, **attrs))

    def crosstab(self, x, y, w, h, name, **attrs):
        return self.add(Obj("crosstab", name, x, y, w, h, **attrs))

    def xml(self):
        parts = ['type="%s"' % self.type, "name=%s" % quoteattr(self.name), 'height="%s"' % num(self.height)]
        for k, v in self.attrs.items():
            if v is None:
                continue
            if isinstance(v, bool):
                v = "true" if v else "false"
            parts.append("%s=%s" % (k, quoteattr(str(v))))
        head = "  <band %s" % " ".join(parts)
        if not self.objs:
            return head + "/>"
        return head + ">\n" + "\n".join("    " + o.xml() for o in self.objs) + "\n  </band>"


class Layout:
    def __init__(self, name, paper="A4", landscape=False, margins=10, width=None, height=None, columns=1,
                 fontSize=9):
        self.name = name
        self.paper, self.landscape, self.margins = paper, landscape, margins
        self.custom = (width, height)
        self.columns = columns
        self.fontSize = fontSize
        self.datasets = []
        self.variables = []
        self.bands = []
        self.counters = {}

    def auto(self, prefix):
        n = self.counters.get(prefix, 0) + 1
        self.counters[prefix] = n
        return "%s%d" % (prefix, n)

    def dataset(self, *names):
        for n in names:
            if n not in self.datasets:
                self.datasets.append(n)

    def variable(self, name, default=""):
        self.variables.append((name, default))

    def band(self, type_, name=None, height=6, **attrs):
        return Band(self, type_, name, height, **attrs)

    def xml(self):
        page = ['paper="%s"' % self.paper]
        if self.paper == "Custom":
            page.append('width="%s" height="%s"' % (num(self.custom[0]), num(self.custom[1])))
        page.append('orientation="%s"' % ("landscape" if self.landscape else "portrait"))
        m = self.margins
        page.append('marginLeft="%s" marginTop="%s" marginRight="%s" marginBottom="%s"' % (num(m), num(m), num(m),
                                                                                         num(m)))
        if self.columns > 1:
            page.append('columns="%d" columnGap="6"' % self.columns)
        page.append('font="DejaVu Sans" fontSize="%s"' % num(self.fontSize))
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<report version="1" name=%s>' % quoteattr(self.name),
               "  <page %s/>" % " ".join(page)]
        for d in self.datasets:
            out.append("  <dataset name=%s/>" % quoteattr(d))
        for n, v in self.variables:
            out.append("  <variable name=%s>%s</variable>" % (quoteattr(n), escape(v)))
        for b in self.bands:
            out.append(b.xml())
        out.append("</report>")
        return "\n".join(out) + "\n"

    def save(self):
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, self.name + ".xml"), "w", encoding="utf-8") as fh:
            fh.write(self.xml())


# --- shared pieces -------------------------------------------------------------

def company_header(l, width, address=True, bank=True, contact=False, name="SirketBasligi"):
    """The office's record at the top of the first page: logo, name, address, phones, bank."""
    ds = "dbSirAdresBil"
    l.dataset(ds)
    lines = []
    if address:
        lines.append("Adres : " + f(ds, "ADRES"))
    if contact:
        lines.append("Web : %s   E-Posta : %s" % (f(ds, "WEBADRES"), f(ds, "EMAIL")))
        lines.append("Tlf : %s   %s   %s" % (f(ds, "TELEFON"), f(ds, "CEP1"), f(ds, "CEP2")))
    else:
        lines.append("Tlf : " + f(ds, "TELEFON"))
    if bank:
        lines.append("Banka Adı : " + f(ds, "BANKAADI1"))
        lines.append("Iban No : " + f(ds, "IBANNO1"))
    h = 8 + 4.5 * len(lines) + 2
    b = l.band("ReportTitle", name, max(h, 27))
    b.picture(0, 0, 32, 24, "AMPLEM", dataset=ds, field="AMPLEM")
    b.text(35, 0, width - 35, 7, f(ds, "SIRKETADI"), name="SIRKETADI", fontSize=13.0, bold=True)
    y = 8
    for i, t in enumerate(lines):
        b.text(35, y, width - 35, 4.5, t, fontSize=8.0)
        y += 4.5
    b.line(0, b.height - 1, width, 0, lineWidth=0.4)
    return b


def page_footer(l, width):
    b = l.band("PageFooter", "SayfaAlti", 6)
    b.line(0, 0.5, width, 0, lineWidth=0.2)
    b.text(0, 1, width / 2, 4.5, "[Date] - [Time]", name="TarihSaat", fontSize=7.0)
    b.text(width / 2, 1, width / 2, 4.5, "[TotalPages#] - [Page]", name="SayfaNo", fontSize=7.0, align="right")
    return b


class Col:
    """A column of a printed table."""

    def __init__(self, caption, expr, width, kind="text", align=None, fmt=None, hide=None):
        self.caption, self.expr, self.width, self.kind = caption, expr, width, kind
        self.align = align
        self.fmt = fmt
        self.hide = hide


def table(l, ds, cols, header_band, row_band, width, header_height=6, row_height=5, font=8.0, frame=True):
    """Caption cells into header_band, value cells into row_band, left to right."""
    total = sum(c.width for c in cols)
    scale = width / total
    x = 0.0
    for c in cols:
        w = c.width * scale
        numeric = c.kind in ("amount", "balance", "number")
        align = c.align or ("right" if numeric else ("center" if c.kind == "date" else "left"))
        # a long caption takes two lines in a narrow column
        two = len(c.caption) > 12 and w < 30
        header_band.text(x, header_band.height - header_height, w, header_height, c.caption, bold=True,
                         fontSize=font - 1 if two else font,
                         align=c.align or ("center" if c.kind != "text" else "left"), fill=GREY,
                         frame="all" if frame else "bottom", wrap=True)
        attrs = dict(fontSize=font, align=align, wrap=False)
        if frame:
            attrs["frame"] = "left,right,bottom"
            attrs["frameColor"] = "#999999"
        expr = c.expr if c.expr.startswith("[") or c.expr == "" else f(ds, c.expr)
        if c.kind == "date":
            attrs["format"] = c.fmt or "dd.mm.yyyy"
        elif c.kind == "amount":
            attrs["format"] = c.fmt or cur_fmt(ds)
            attrs["hideZeros"] = True if c.hide is None else c.hide
        elif c.kind == "balance":
            attrs["format"] = c.fmt or cur_fmt(ds)
        elif c.fmt:
            attrs["format"] = c.fmt
        row_band.text(x, 0, w, row_height, expr, **attrs)
        x += w
    return scale


def title_band(l, width, title, type_="PageHeader", name="SayfaBasi", height=10, extra=None):
    b = l.band(type_, name, height)
    b.text(0, 0, width, 7, title, name="Baslik", fontSize=12.0, bold=True, align="center")
    return b


def simple_list(name, ds, title, cols, landscape=False, summary=None, footer_date_only=False):
    """A title, a header row repeated on every page, one line per row."""
    width = LANDSCAPE if landscape else PORTRAIT
    l = Layout(name, landscape=landscape)
    l.dataset(ds)
    head = l.band("PageHeader", "SayfaBasi", 16)
    head.text(0, 0, width, 7, title, name="Baslik", fontSize=12.0, bold=True, align="center")
    rows = l.band("MasterData", "Satir", 5, dataset=ds)
    scale = table(l, ds, cols, head, rows, width)
    if summary:
        summary(l, ds, cols, scale, width)
    page_footer(l, width)
    return l


def col_x(cols, scale, index):
    return sum(c.width for c in cols[:index]) * scale


# --- client layouts -------------------------------------------------------------

def cari_liste():
    l = simple_list("rpCariList", "dbCariListe", "CARİ KAYIT LİSTESİ", [
        Col("ÜNVAN / ŞİRKET", "UNVANSIRKET", 70),
        Col("CARİ TİPİ", "CARITIPI", 30),
        Col("DEFTER TİPİ", "DEFTERTIPI", 30),
        Col("İŞ TELEFON", "ISTELEFON", 30),
        Col("CEP TELEFON", "CEPTEL1", 30),
    ])
    l.save()


def cari_bakiye_liste():
    ds, top = "dbCariBakiyeList", "dbCariGenelTop"
    width = PORTRAIT
    l = Layout("rpCariBakiyeList")
    l.dataset(ds, top)
    head = l.band("PageHeader", "SayfaBasi", 10)
    head.text(0, 0, width, 7, "CARİ BAKİYE LİSTESİ", name="Baslik", fontSize=12.0, bold=True, align="center")
    cols = [Col("ÜNVAN / ŞİRKET", "UNVANSIRKET", 76), Col("BORÇ", "TOPLAMBORC", 28, "amount"),
            Col("ALACAK", "TOPLAMALACAK", 28, "amount"), Col("BAKİYE", "BAKIYE", 30, "balance"),
            Col("DURUM", "DURUM", 18, align="center")]
    dh = l.band("DataHeader", "CariBaslik", 6, **{"for": "Cariler", "reprintOnNewPage": True})
    rows = l.band("MasterData", "Cariler", 5, dataset=ds)
    table(l, ds, cols, dh, rows, width)
    tcols = [Col("HESAP", "DOVIZ", 30, align="center"), Col("TOPLAM BORÇ", "TOPLAMBORC", 40, "balance"),
             Col("TOPLAM ALACAK", "TOPLAMALACAK", 40, "balance"), Col("KALAN BAKİYE", "BAKIYE", 45, "balance"),
             Col("DURUM", "DURUM", 25, align="center")]
    th = l.band("DataHeader", "ToplamBaslik", 12, **{"for": "Toplamlar"})
    th.text(0, 0, width, 5, "GENEL TOPLAMLAR", bold=True)
    trows = l.band("MasterData", "Toplamlar", 5, dataset=top)
    table(l, top, tcols, th, trows, width)
    page_footer(l, width)
    l.save()


def cari_islem_listesi():
    ds = "dbCariIslemListesi"
    cols = [Col("ÜNVAN / ŞİRKET", "UNVANSIRKET", 75), Col("İŞLEM ADI", "ISLEMADI", 50),
            Col("İŞLEM AYI", "ISLEMAYI", 25, align="center"), Col("BORÇ", "BORC", 32, "amount"),
            Col("ÖDENEN", "ALACAK", 32, "amount"), Col("KALAN", "BAKIYE", 32, "balance"),
            Col("HESAP", "DOVIZ", 18, align="center")]

    def summary(l, ds, cols, scale, width):
        b = l.band("Summary", "Toplamlar", 7)
        b.line(0, 0.5, width, 0, lineWidth=0.3)
        x3 = col_x(cols, scale, 3)
        b.text(0, 1.5, x3, 5, "Toplamlar", bold=True, align="right")
        for i, fld in ((3, "BORC"), (4, "ALACAK"), (5, "BAKIYE")):
            b.text(col_x(cols, scale, i), 1.5, cols[i].width * scale, 5,
                   "[SUM(<%s.\"%s\">, Satir)]" % (ds, fld), bold=True, align="right", format="#,##0.00")

    simple_list("rpCariIslemListesi", ds, "CARİ İŞLEM LİSTESİ", cols, landscape=True, summary=summary).save()


def cari_sirali_har():
    ds = "dbSiraliCariHar"
    simple_list("rpCariSiraliHar", ds, "CARİ HAREKET LİSTESİ", [
        Col("CARİ ÜNVAN ŞİRKET", "UNVANSIRKET", 70), Col("İŞLEM TİPİ", "ISLEMTIPI", 30),
        Col("İŞLEM ADI", "ISLEMADI", 40), Col("AÇIKLAMA", "ACIKLAMA", 65), Col("BORÇ", "BORC", 28, "amount"),
        Col("ALACAK", "ALACAK", 28, "amount"), Col("HESAP", "DOVIZ", 16, align="center"),
    ], landscape=True).save()


def movement_voucher(name, ds, caption_expr, lines, title_name="Baslik", amount_label="TUTAR : "):
    """One stored movement: label and value lines, the amount of the side it has."""
    width = PORTRAIT
    l = Layout(name)
    company_header(l, width)
    l.dataset(ds)
    head = l.band("PageHeader", "SayfaBasi", 10)
    head.text(0, 1, width, 7, caption_expr, name=title_name, fontSize=12.0, bold=True, align="center")
    b = l.band("MasterData", "Hareket", 6 * (len(lines) + 1) + 2, dataset=ds)
    y = 1
    lw = 55
    for label, value, vname in lines:
        b.text(0, y, lw, 5.5, label, bold=True)
        b.text(lw, y, width - lw, 5.5, value, name=vname)
        y += 6
    b.text(0, y, lw, 5.5, amount_label, bold=True)
    b.text(lw, y, 45, 5.5, f(ds, "BORC"), name="Borc", format=cur_fmt(ds),
           visible='COALESCE(%s."BORC", 0) <> 0' % ds, bold=True)
    b.text(lw, y, 45, 5.5, f(ds, "ALACAK"), name="Alacak", format=cur_fmt(ds),
           visible='COALESCE(%s."ALACAK", 0) <> 0' % ds, bold=True)
    b.text(lw + 47, y, 30, 5.5, f(ds, "DOVIZ"), name="Doviz")
    b.line(0, y + 6.5, width, 0, lineWidth=0.2)
    page_footer(l, width)
    return l


def cari_kayit_yaz():
    ds = "dbCariKayitYaz"
    movement_voucher("rpCariKayitYaz", ds, "CARİ HAREKET", [
        ("CARİ ÜNVAN ŞİRKET : ", "", "UnvanSirket"),
        ("HAREKET KOD / TARİH : ", '%s / [FormatDateTime(\'dd.mm.yyyy\', <%s."TARIH">)]' % (f(ds, "HRKKOD"), ds),
         None),
        ("EVRAK NO / İŞLEM ADI : ", "%s / %s" % (f(ds, "EVRAKNO"), f(ds, "ISLEMADI")), None),
        ("AÇIKLAMA : ", f(ds, "ACIKLAMA"), None),
    ]).save()


STATEMENT_COLS = [  # (caption, field, width, kind)
    ("TARİH", "TARIH", 20, "date"), ("İŞLEM ADI", "ISLEMADI", 36, "text"), ("AÇIKLAMA", "ACIKLAMA", 46, "text"),
    ("BORÇ", "BORC", 24, "amount"), ("ALACAK", "ALACAK", 24, "amount"), ("BAKİYE", "BAKIYE", 26, "balance"),
    ("SON ÖDEME TARİHİ", "VADESI", 20, "date"),
]


def client_head(b, master, width, title="Cari Kayıt Ekstresi", month=False, y0=1):
    """Statement heading of one client: title, currency, month, name and file number."""
    b.text(0, y0, width, 7, title, fontSize=12.0, bold=True, align="center")
    y = y0 + 8
    b.text(0, y, 22, 5, "HESAP :", bold=True)
    b.text(22, y, 40, 5, "TL", name="MmParaAdi")
    if month:
        b.text(70, y, 25, 5, "İŞLEM AYI :", bold=True)
        b.text(95, y, 40, 5, "", name="IslemAyi")
    b.text(width - 55, y, 25, 5, "DOSYA NO :", bold=True, align="right")
    b.text(width - 30, y, 30, 5, f(master, "DOSYANO"))
    y += 5.5
    b.text(0, y, 22, 5, "ÜNVAN :", bold=True)
    b.text(22, y, width - 22, 5, f(master, "UNVANSIRKET"), bold=True)
    return y + 7


def carried_block(l, ds, width, caption, band_name="Devreden", state=None):
    """The totals of the rows the detail leaves out before its range, as a small captioned table."""
    l.dataset(ds)
    b = l.band("DetailData", band_name, 18, dataset=ds, master="Cari")
    b.text(0, 1, width, 5, caption, bold=True, fontSize=8.0)
    if state is None:
        state = ("[IIF(<%s.\"BAKIYE\"> > 0, 'Borç', IIF(<%s.\"BAKIYE\"> < 0, 'Alacak', ''))]" % (ds, ds))
    cells = [("BORÇ", f(ds, "TOPBORC"), True), ("ALACAK", f(ds, "TOPALACAK"), True),
             ("BAKİYE", f(ds, "BAKIYE"), True), ("DURUM", state, False)]
    w = width * 0.75 / len(cells)
    for i, (cap, expr, money) in enumerate(cells):
        b.text(i * w, 6.5, w, 5, cap, bold=True, fontSize=8.0, align="center", fill=GREY, frame="all")
        attrs = dict(fontSize=8.0, frame="left,right,bottom", align="right" if money else "center")
        if money:
            attrs["format"] = cur_fmt(ds)
        b.text(i * w, 11.5, w, 5, expr, name="%s%d" % (band_name, i + 1), **attrs)
    return b


def col_x_tuples(cols, scale, index):
    return sum(c[2] for c in cols[:index]) * scale


def statement_rows(l, detail, cols, width, band_name="Hareketler"):
    l.dataset(detail)
    dh = l.band("DataHeader", band_name + "Baslik", 9, **{"for": band_name, "reprintOnNewPage": True})
    rows = l.band("DetailData", band_name, 5, dataset=detail, master="Cari")
    return table(l, detail, [Col(c[0], c[1], c[2], c[3]) for c in cols], dh, rows, width, header_height=8), rows


def currency_totals(l, ds, width, caption="HESAP TOPLAMLARI", band_name="HesapToplam", master="Cari", frac=0.75):
    """One line per currency of the client's whole account."""
    l.dataset(ds)
    cols = [Col("TOPLAM BORÇ", "TOPBORC", 40, "balance"), Col("TOPLAM ALACAK", "TOPALACAK", 40, "balance"),
            Col("BAKİYE", "BAKIYE", 40, "balance"), Col("HESAP", "DOVIZ", 25, align="center"),
            Col("DURUM", "DURUM", 25, align="center")]
    dh = l.band("DataHeader", band_name + "Baslik", 13, **{"for": band_name})
    dh.text(0, 1, width, 5, caption, bold=True, fontSize=8.0)
    rows = l.band("DetailData", band_name, 5, dataset=ds, master=master)
    table(l, ds, cols, dh, rows, width * frac)
    return rows


def note_band(l, width, name="NotBandi", label="Not :", master="Cari", text_name="CariNot"):
    b = l.band("DetailData", name, 12, master=master, stretch=True)
    b.text(0, 3, 15, 5, label, bold=True, fontSize=8.0)
    b.text(15, 3, width - 15, 5, "", name=text_name, fontSize=8.0, wrap=True, autoHeight=True)
    return b


def cari_ekstre():
    master, detail = "dbCariListeMaster", "dbCariListeDetay"
    width = PORTRAIT
    l = Layout("rpCariEkstre")
    company_header(l, width)
    l.dataset(master)
    m = l.band("MasterData", "Cari", 24, dataset=master, startNewPage=True)
    client_head(m, master, width)
    carried_block(l, "dbCariListeDToplam", width, "ÖNCEKİ DÖNEMDEN DEVREDEN HESAP DURUMU")
    statement_rows(l, detail, STATEMENT_COLS, width)
    currency_totals(l, "dbCariBAB", width)
    note_band(l, width)
    page_footer(l, width)
    l.save()


def cari_ekstre_a5():
    master, detail = "dbCariEkstreA5", "dbCariHareketA5"
    l = Layout("rpCariEkstreA5", paper="Custom", width=148, height=210, margins=7, fontSize=8)
    width = 148 - 14
    company_header(l, width, address=False)
    l.dataset(master)
    m = l.band("MasterData", "Cari", 24, dataset=master, startNewPage=True)
    client_head(m, master, width)
    cols = [c for c in STATEMENT_COLS if c[1] != "VADESI"]
    l.dataset(detail)
    dh = l.band("DataHeader", "HareketlerBaslik", 7, **{"for": "Hareketler", "reprintOnNewPage": True})
    rows = l.band("DetailData", "Hareketler", 4.5, dataset=detail, master="Cari")
    table(l, detail, [Col(c[0], c[1], c[2], c[3]) for c in cols], dh, rows, width, font=7.0, row_height=4.5)
    currency_totals(l, "dbCariBAB", width, frac=1.0)
    note_band(l, width)
    page_footer(l, width)
    l.save()


def cari_ekstre_borc():
    master, detail = "dbCariListeMaster", "dbCariListeDetay"
    width = PORTRAIT
    l = Layout("rpCariEkstreBorc")
    company_header(l, width)
    l.dataset(master)
    m = l.band("MasterData", "Cari", 24, dataset=master, startNewPage=True)
    client_head(m, master, width)
    cols = [("TARİH", "TARIH", 22, "date"), ("İŞLEM ADI", "ISLEMADI", 45, "text"),
            ("AÇIKLAMA", "ACIKLAMA", 68, "text"), ("BORÇ", "BORC", 30, "amount"),
            ("SON ÖDEME TARİHİ", "VADESI", 25, "date")]
    scale, _ = statement_rows(l, detail, cols, width)
    foot = l.band("DataFooter", "BorcToplam", 7, **{"for": "Hareketler"})
    xb = col_x_tuples(cols, scale, 3)
    foot.text(0, 1, xb, 5.5, "TOPLAM BORÇ", bold=True, align="right")
    foot.text(xb, 1, cols[3][2] * scale, 5.5, '[SUM(<%s."BORC">, Hareketler)]' % detail, name="ToplamBorc",
              bold=True, align="right", format=cur_fmt(detail), frame="top,bottom")
    note_band(l, width)
    page_footer(l, width)
    l.save()


def cari_ekstre_t():
    master, ds = "dbCariListeMaster", "dbCariEkstreT"
    width = PORTRAIT
    l = Layout("rpCariEkstreT")
    company_header(l, width, contact=True)
    l.dataset(master, ds)
    m = l.band("MasterData", "Cari", 24, dataset=master, startNewPage=True)
    client_head(m, master, width)
    cols = [Col("SIRA NO", "[Line].", 15, align="center"), Col("İŞLEM ADI", "ISLEMADI", 70),
            Col("TOPLAM BORÇ", "BORC", 35, "amount"), Col("TOPLAM ALACAK", "ALACAK", 35, "amount"),
            Col("KALAN", "FARK", 35, "balance")]
    dh = l.band("DataHeader", "IslemBaslik", 7, **{"for": "Islemler", "reprintOnNewPage": True})
    rows = l.band("DetailData", "Islemler", 5, dataset=ds, master="Cari")
    table(l, ds, cols, dh, rows, width)
    currency_totals(l, "dbCariBAB", width)
    note_band(l, width)
    page_footer(l, width)
    l.save()


def cari_ekstre_ay():
    master, detail, top = "dbCariListeMaster", "dbCariListeDetay", "dbCariEkstreAyTop"
    width = PORTRAIT
    l = Layout("rpCariEkstreAy")
    company_header(l, width)
    l.dataset(master)
    m = l.band("MasterData", "Cari", 24, dataset=master, startNewPage=True)
    client_head(m, master, width, month=True)
    carried_block(l, top, width, "ÖNCEKİ AYDAN DEVREDEN HESAP DURUMU", state=f(top, "DURUM"))
    scale, _ = statement_rows(l, detail, STATEMENT_COLS, width)
    foot = l.band("DataFooter", "AyToplam", 13, **{"for": "Hareketler"})
    xb = col_x_tuples(STATEMENT_COLS, scale, 3)
    wb = STATEMENT_COLS[3][2] * scale
    foot.text(0, 1, xb, 5.5, '[%s."ISLEMAYI"] Ayı Toplamı' % detail, bold=True, align="right")
    foot.text(xb, 1, wb, 5.5, '[SUM(<%s."BORC">, Hareketler)]' % detail,
              name="AyBorcToplam", bold=True, align="right", format=cur_fmt(detail), frame="top,bottom")
    foot.text(0, 7, xb, 5.5, "Son Bakiye", bold=True, align="right")
    foot.text(xb, 7, wb, 5.5,
              '[COALESCE(<%s."BAKIYE">, 0) + SUM(<%s."BORC">, Hareketler) - SUM(<%s."ALACAK">, Hareketler)]'
              % (top, detail, detail), name="SonBakiye", bold=True, align="right", format=cur_fmt(detail),
              frame="bottom")
    note_band(l, width)
    page_footer(l, width)
    l.save()


def all_clients_head(l, width, title, month):
    head = l.band("PageHeader", "SayfaBasi", 14)
    head.text(0, 0, width, 7, title, name="Baslik", fontSize=12.0, bold=True, align="center")
    head.text(0, 8, 20, 5, "HESAP :", bold=True)
    head.text(20, 8, 40, 5, "TL", name="MmParaAdi")
    if month:
        head.text(70, 8, 12, 5, "AY :", bold=True)
        head.text(82, 8, 40, 5, "", name="IslemAyi")
    return head


def client_line(l, master, width, unvan_caption):
    m = l.band("MasterData", "Cari", 8, dataset=master, keepTogether=True)
    m.text(0, 2, 30, 5.5, unvan_caption, bold=True, fill=GREY)
    m.text(30, 2, width - 75, 5.5, f(master, "UNVANSIRKET"), bold=True, fill=GREY)
    m.text(width - 45, 2, 22, 5.5, "DOSYA NO :", bold=True, fill=GREY, align="right")
    m.text(width - 23, 2, 23, 5.5, f(master, "DOSYANO"), bold=True, fill=GREY)
    return m


def notes_footer(l, width, master="Cari"):
    b = l.band("DetailData", "NotBandi", 8, master=master)
    b.text(0, 1.5, 18, 5, "Notlar :", bold=True, fontSize=8.0)
    b.line(18, 6, width - 18, 0, lineWidth=0.1, color="#999999")
    return b


def cari_ekstre_ay_tum():
    master, detail, top = "dbCariListeMaster", "dbCariListeDetay", "dbCariListeDToplam"
    width = PORTRAIT
    l = Layout("rpCariEkstreAyTum")
    l.dataset(master)
    all_clients_head(l, width, "BÜTÜN CARİ KAYITLAR İÇİN  AYLIK EKSTRE LİSTESİ", True)
    client_line(l, master, width, "ÜNVAN / ŞİRKET :")
    carried_block(l, top, width, "ÖNCEKİ AYDAN DEVREDEN HESAP DURUMU")
    statement_rows(l, detail, [c for c in STATEMENT_COLS if c[1] != "VADESI"], width)
    notes_footer(l, width)
    page_footer(l, width)
    l.save()


def cari_ekstre_tum():
    master, detail = "dbCariListeMaster", "dbCariListeDetay"
    width = PORTRAIT
    l = Layout("rpCariEkstreTum")
    l.dataset(master)
    all_clients_head(l, width, "BÜTÜN CARİ KAYITLAR İÇİN EKSTRE LİSTESİ", False)
    client_line(l, master, width, "ÜNVAN ŞİRKET :")
    cols = [c for c in STATEMENT_COLS if c[1] != "VADESI"]
    statement_rows(l, detail, cols, width)
    notes_footer(l, width)
    note = l.band("Summary", "Notlar", 10, stretch=True)
    note.text(0, 3, width, 5, "", name="CariNot", fontSize=8.0, wrap=True, autoHeight=True)
    page_footer(l, width)
    l.save()


def monthly_cross(name, ds, cells, captions):
    width = LANDSCAPE
    l = Layout(name, landscape=True)
    l.dataset(ds)
    head = l.band("PageHeader", "SayfaBasi", 10)
    head.text(0, 0, width, 7, "", name="mmAyAdi", fontSize=12.0, bold=True, align="center")
    b = l.band("MasterData", "Tablo", 16)
    b.crosstab(0, 0, width, 15, "Tablo1", dataset=ds, rowField="UNVANSIRKET", columnField="ISLEMADI",
               cells=";".join(cells), cellCaptions=";".join(captions) if captions else None,
               corner="ÜNVAN / ŞİRKET", hideZeros=True, format="#,##0.00", rowHeaderWidth=60.0,
               cellWidth=24.0 if len(cells) == 1 else 21.0, rowHeight=5.0, fontSize=7.0, headerFill=GREY)
    page_footer(l, width)
    l.save()


def kasa_bakiye_liste():
    simple_list("rpKasaBakiyeList", "dbKasaBakiyeList", "KASA KAYIT BAKİYE LİSTESİ", [
        Col("KASA ADI", "KASAADI", 60), Col("TOPLAM GİRİŞ", "TOPLAMGIRIS", 30, "amount"),
        Col("TOPLAM ÇIKIŞ", "TOPLAMCIKIS", 30, "amount"), Col("KALAN BAKİYE", "KALAN", 30, "balance"),
        Col("HESAP", "DOVIZ", 18, align="center"), Col("DURUM", "DURUM", 18, align="center"),
    ]).save()


def box_statement(name, ds, totals, title, field_name, giris, cikis):
    width = PORTRAIT
    l = Layout(name)
    l.dataset(ds, totals)
    head = l.band("PageHeader", "SayfaBasi", 23)
    head.text(0, 0, width, 6, "", name=field_name, fontSize=10.0, bold=True)
    head.text(0, 6, width, 7, title, name="Baslik", fontSize=12.0, bold=True, align="center")
    head.text(0, 12, 20, 5, "HESAP :", bold=True)
    head.text(20, 12, 40, 5, "TL", name="MmParaAdi")
    rows = l.band("MasterData", "Satir", 5, dataset=ds)
    cols = [Col("TARİH", "TARIH", 20, "date"), Col("İŞLEM TİPİ", "ISLEMTIPI", 32), Col("AÇIKLAMA", "ACIKLAMA", 62),
            Col("GİRİŞ", "ALACAK", 25, "amount"), Col("ÇIKIŞ", "BORC", 25, "amount"),
            Col("KALAN", "KALAN", 26, "balance",
                fmt="[CASE(%s.\"DOVIZ\", 'TL', ',0.00 ₺;-,0.00 ₺', 'DOLAR', ',0.00 $;-,0.00 $', "
                    "'EURO', ',0.00 €;-,0.00 €', ',0.00;-,0.00')]" % ds)]
    table(l, ds, cols, head, rows, width)
    tcols = [Col("HESAP", "DOVIZ", 25, align="center"), Col("TOPLAM GİRİŞ", giris, 40, "balance"),
             Col("TOPLAM ÇIKIŞ", cikis, 40, "balance"), Col("KALAN", "KALAN", 40, "balance"),
             Col("DURUM", "DURUM", 25, align="center")]
    th = l.band("DataHeader", "ToplamBaslik", 13, **{"for": "Toplamlar"})
    th.text(0, 1, width, 5, "HESAP TOPLAMLARI", bold=True, fontSize=8.0)
    trows = l.band("MasterData", "Toplamlar", 5, dataset=totals)
    table(l, totals, tcols, th, trows, width * 0.8)
    page_footer(l, width)
    l.save()


def kasa_kayit_yaz():
    ds = "dbKasaKayitYaz"
    movement_voucher("rpKasaKayitYaz", ds, f(ds, "ISLEMTIPI"), [
        ("Kasa Adı : ", f(ds, "KASAADI"), None),
        ("ÜNVAN / ŞİRKET :", f(ds, "UNVANSIRKET"), None),
        ("HAREKET KOD / TARİH :", '%s / [FormatDateTime(\'dd.mm.yyyy\', <%s."TARIH">)]' % (f(ds, "HRKKOD"), ds),
         None),
        ("EVRAK NO / İŞLEM ADI : ", "%s / %s" % (f(ds, "EVRAKNO"), f(ds, "ISLEMADI")), None),
        ("AÇIKLAMA : ", f(ds, "ACIKLAMA"), None),
    ], title_name="IslemTipi").save()


def kasa_sirali_har():
    simple_list("rpKasaSiraliHar", "dbSiraliKasaHar", "KASA HAREKET LİSTESİ", [
        Col("TARİH", "TARIH", 20, "date"), Col("İŞLEM ADI", "ISLEMADI", 38), Col("AÇIKLAMA", "ACIKLAMA", 60),
        Col("ÇIKIŞ", "BORC", 27, "amount"), Col("GİRİŞ", "ALACAK", 27, "amount"),
        Col("ÜNVAN ŞİRKET", "UNVANSIRKET", 55), Col("İŞLEM TİPİ", "ISLEMTIPI", 32),
        Col("HESAP", "DOVIZ", 16, align="center"),
    ], landscape=True).save()


def kasa_hsp_hrkt():
    simple_list("rpKasaHspHrkt", "dbKasaHspHrkt", "KASA / BANKA HESAP HAREKET LİSTESİ", [
        Col("TARİH", "TARIH", 20, "date"), Col("İŞLEM ADI", "ISLEMADI", 34), Col("İŞLEM AYI", "ISLEMAYI", 18),
        Col("AÇIKLAMA", "ACIKLAMA", 50), Col("GİRİŞ", "ALACAK", 26, "amount"), Col("ÇIKIŞ", "BORC", 26, "amount"),
        Col("ÜNVAN / ŞİRKET", "UNVANSIRKET", 46), Col("KASA ADI", "KASAADI", 40),
        Col("HESAP", "DOVIZ", 15, align="center"),
    ], landscape=True).save()


def tahsilat_makbuzu():
    ds, bal, co = "dbKasaKayitYaz", "dbCariTekBakiye", "dbSirAdresBil"
    l = Layout("rpTahsilatMakbuzu", paper="A5", landscape=True, margins=10)
    width = 190.0
    l.dataset(co, ds, bal)
    t = l.band("ReportTitle", "SirketBasligi", 27)
    t.picture(0, 0, 30, 22, "AMPLEM", dataset=co, field="AMPLEM")
    t.text(33, 0, width - 33, 7, f(co, "SIRKETADI"), name="SIRKETADI", fontSize=13.0, bold=True)
    t.text(33, 8, width - 33, 4.5, "Adres : " + f(co, "ADRES"), fontSize=8.0)
    t.text(33, 12.5, width - 33, 4.5, "Tlf : " + f(co, "TELEFON"), fontSize=8.0)
    t.line(0, 25, width, 0, lineWidth=0.4)
    m = l.band("MasterData", "Makbuz", 52, dataset=ds)
    m.text(0, 1, width, 8, "TAHSİLAT MAKBUZU", name="Baslik", fontSize=14.0, bold=True, align="center")
    m.text(width - 70, 11, 30, 5.5, "Tarih :", bold=True, align="right")
    m.text(width - 40, 11, 40, 5.5, f(ds, "TARIH"), format="dd.mm.yyyy")
    m.text(width - 70, 16.5, 30, 5.5, "Makbuz No :", bold=True, align="right")
    m.text(width - 40, 16.5, 40, 5.5, f(ds, "HRKKOD"))
    m.text(0, 23, 25, 5.5, "Sayın : ", bold=True)
    m.text(25, 23, width - 25, 5.5, f(ds, "UNVANSIRKET"), bold=True)
    m.text(0, 29, 25, 5.5, "Açıklama : ", bold=True)
    m.text(25, 29, width - 25, 5.5, f(ds, "ACIKLAMA"))
    m.text(0, 35, 25, 5.5, "Tutar : ", bold=True)
    m.text(25, 35, 60, 5.5, f(ds, "ALACAK"), name="Tutar", bold=True, format=cur_fmt(ds))
    m.text(0, 42, width, 5.5, '[IIF(COALESCE(<%s."ALACAK">, 0) <> 0, \'Yalnız \' + TutarYaziyla(<%s."ALACAK">) '
           '+ \' Tahsil Edilmiştir.\', \'\')]' % (ds, ds), name="Yaziyla", wrap=True)
    # the balance in the receipt's currency, whichever order the client's currencies come in
    b = l.band("MasterData", "Bakiye", 7, dataset=bal,
               visible='%s."DOVIZ" = %s."DOVIZ"' % (bal, ds))
    b.text(0, 1, width, 5.5, 'Güncel Bakiyeniz [FormatFloat(\',0.00\', <%s."BAKIYE">)] [%s."DOVIZ"] dir.'
           % (bal, bal), name="GuncelBakiye")
    s = l.band("Summary", "Imzalar", 22)
    s.text(10, 4, 60, 5.5, "Tahsil Eden", bold=True, align="center")
    s.text(width - 70, 4, 60, 5.5, "Ödeme Yapan", bold=True, align="center")
    s.line(10, 19, 60, 0, lineWidth=0.2)
    s.line(width - 70, 19, 60, 0, lineWidth=0.2)
    page_footer(l, width)
    l.save()


def hesap_bakiye_liste():
    simple_list("rpHesapBakiyeList", "dbHesapBakiyeList", "BANKA HESAP BAKİYE LİSTESİ", [
        Col("BANKA ADI", "BANKAADI", 38), Col("IBAN NO", "IBANNO", 48),
        Col("TOPLAM GİRİŞ", "TOPLAMGIRIS", 27, "amount"), Col("TOPLAM ÇIKIŞ", "TOPLAMCIKIS", 27, "amount"),
        Col("KALAN", "KALAN", 28, "balance"), Col("Hesap", "DOVIZ", 12, align="center"),
        Col("DURUM", "DURUM", 12, align="center"),
    ]).save()


def hesap_kayit_yaz():
    ds = "dbHesapKayitYaz"
    movement_voucher("rpHesapKayitYaz", ds, "HESAP HAREKET", [
        ("HESAP BİLGİSİ : ", "", "HesapBilgisi"),
        ("HAREKET KOD / TARİH : ", '%s / [FormatDateTime(\'dd.mm.yyyy\', <%s."TARIH">)]' % (f(ds, "HRKKOD"), ds),
         None),
        ("EVRAK NO / İŞLEM ADI : ", "%s / %s" % (f(ds, "EVRAKNO"), f(ds, "ISLEMADI")), None),
        ("AÇIKLAMA : ", f(ds, "ACIKLAMA"), None),
    ]).save()


def hesap_sirali_har():
    simple_list("rpHesapSiraliHar", "dbSiraliHesapHar", "BANKA HESAP HAREKET LİSTESİ", [
        Col("TARİH", "TARIH", 20, "date"), Col("İŞLEM TİPİ", "ISLEMTIPI", 34), Col("AÇIKLAMA", "ACIKLAMA", 60),
        Col("ÇIKIŞ", "BORC", 27, "amount"), Col("GİRİŞ", "ALACAK", 27, "amount"),
        Col("ÜNVAN ŞİRKET", "UNVANSIRKET", 55), Col("İŞLEM ADI", "ISLEMADI", 36),
        Col("HESAP", "DOVIZ", 16, align="center"),
    ], landscape=True).save()


# --- receipts ---------------------------------------------------------------------

def makbuz_yaz():
    ds = "dbMakbuzYaz"
    width = PORTRAIT
    l = Layout("rpMakbuzYaz")
    company_header(l, width)
    l.dataset(ds)
    m = l.band("MasterData", "Makbuz", 130, dataset=ds)
    m.text(0, 1, width, 8, "SERBEST MESLEK MAKBUZU", name="Baslik", fontSize=14.0, bold=True, align="center")
    y = 12
    lw = 45
    for label, expr, fmt in (("MAKBUZ KOD : ", f(ds, "MKOD"), None), ("TARİH : ", f(ds, "TARIH"), "dd.mm.yyyy"),
                             ("SAAT : ", f(ds, "SAAT"), "hh:nn"), ("İŞLEM AYI : ", f(ds, "ISLEMAYI"), None),
                             ("MAKBUZ NO : ", f(ds, "MAKBUZNO"), None)):
        m.text(0, y, lw, 5.5, label, bold=True)
        m.text(lw, y, 60, 5.5, expr, format=fmt)
        y += 6
    y2 = 12
    x2 = 100
    for label, field, fmt in (("BRÜT TUTAR : ", "BRUTUCRET", "#,##0.00"), ("KDV ORANI % : ", "KDVORANI", "#,##0.##"),
                              ("KDV TUTARI : ", "KDVTUTAR", "#,##0.00"), ("TOPLAM TUTAR : ", "TOPLAMUCRET", "#,##0.00"),
                              ("STOPAJ ORANI % : ", "STOPAJORANI", "#,##0.##"),
                              ("STOPAJ TUTARI : ", "STOPAJTUTAR", "#,##0.00"),
                              ("KESİNTİ TUTAR : ", "KESINTIYEKUN", "#,##0.00"), ("NET TUTAR : ", "NETUCRET", "#,##0.00")):
        m.text(x2, y2, 45, 5.5, label, bold=True, align="right")
        m.text(x2 + 45, y2, width - x2 - 45, 5.5, f(ds, field), align="right", format=fmt, bold=(field == "NETUCRET"))
        y2 += 6
    y = max(y, y2) + 4
    m.rect(0, y, width, 56, frame="all", frameWidth=0.3)
    m.text(2, y + 1, width - 4, 6, "MÜŞTERİNİN", bold=True, fontSize=10.0)
    y += 8
    for label, field in (("ADI SOYADI :", "ADISOYADI"), ("ADRES :", "ADRES"), ("VERGİ DAİRESİ :", "VERGIDAIRESI"),
                         ("V.NO - HES.NO - T.C. :", "VNOHESNOTC"), ("YAZIYLA TUTAR :", "YAZIYLANETUCRET"),
                         ("İLGİLİ NOT :", "ILGILINOT")):
        m.text(2, y, 50, 5.5, label, bold=True)
        m.text(52, y, width - 54, 7.5 if field in ("ADRES", "ILGILINOT") else 5.5, f(ds, field), wrap=True,
               valign="top" if field in ("ADRES", "ILGILINOT") else None)
        y += 8 if field in ("ADRES", "ILGILINOT") else 6
    page_footer(l, width)
    l.save()


def makbuz_yaz_resmi():
    # The office prints onto its official form: the band is there for the fields it places itself.
    l = Layout("rpMakbuzYazResmi")
    l.dataset("dbMakbuzYaz")
    l.band("MasterData", "Makbuz", 120, dataset="dbMakbuzYaz")
    l.save()


def makbuz_liste():
    money = "#,##0.00"
    simple_list("rpMakbuzListe", "dbMakbuzListe", "SERBEST MESLEK MAKBUZ LİSTESİ", [
        Col("TARİH", "TARIH", 20, "date"), Col("MAKBUZ NO", "MAKBUZNO", 24), Col("ADI SOYADI", "ADISOYADI", 60),
        Col("BRÜT ÜCRET", "BRUTUCRET", 25, "amount", fmt=money), Col("KDV TUTAR", "KDVTUTAR", 24, "amount", fmt=money),
        Col("TOPLAM ÜCRET", "TOPLAMUCRET", 25, "amount", fmt=money),
        Col("STOPAJ TUTAR", "STOPAJTUTAR", 24, "amount", fmt=money),
        Col("KESİNTİ TUTAR", "KESINTIYEKUN", 25, "amount", fmt=money),
        Col("NET ÜCRET", "NETUCRET", 25, "amount", fmt=money),
    ], landscape=True).save()


# --- tax tracker --------------------------------------------------------------------

def delmira(name, client_ds, paper, per_page, two_columns, with_period):
    items = "dbQryDelmira"
    if paper == "A5":
        l = Layout(name, paper="A5", margins=8, fontSize=8)
        width = 148 - 16
    else:
        l = Layout(name, columns=2 if two_columns else 1, fontSize=8)
        width = (PORTRAIT - 6) / 2 if two_columns else PORTRAIT
    l.dataset(client_ds, items)
    l.variable("Donem", "Tümü")
    m = l.band("MasterData", "Cari", 14, dataset=client_ds, startNewPage=per_page, keepTogether=two_columns)
    m.text(0, 1, width, 6, "[Donem] - VERGİ DÖNEMİ", name="DonemBaslik", bold=True, fontSize=10.0, align="center")
    m.text(0, 7.5, width, 5.5, f(client_ds, "UNVANSIRKET"), bold=True, align="center")
    cols = [Col("S.No", "[Line]", 10, align="center")]
    if with_period:
        cols.append(Col("Vergi Dönemi", "VERGIDONEM", 26))
    cols += [Col("İşlem Adı", "ISLEMADI", 44), Col("Tutar", "TUTAR", 24, "amount", fmt="#,##0.00 ₺", hide=False),
             Col("Son Ödeme Tarihi", "VADE", 22, "date")]
    dh = l.band("DataHeader", "KalemBaslik", 8, **{"for": "Kalemler", "reprintOnNewPage": True})
    key = {} if client_ds == "dbQryCarilerTek" else {"masterFields": "ID", "detailFields": "CARIID"}
    rows = l.band("DetailData", "Kalemler", 5, dataset=items, master="Cari", **key)
    scale = table(l, items, cols, dh, rows, width, font=7.5)
    ft = l.band("DataFooter", "KalemToplam", 7, **{"for": "Kalemler"})
    ti = len(cols) - 2
    xt = col_x(cols, scale, ti)
    ft.text(0, 1, xt, 5, "Toplam", bold=True, align="right")
    ft.text(xt, 1, cols[ti].width * scale, 5, '[SUM(<%s."TUTAR">, Kalemler)]' % items, name="Toplam", bold=True,
            align="right", format="#,##0.00 ₺", frame="top,bottom")
    page_footer(l, (width * 2 + 6) if two_columns else width)
    l.save()


def main():
    cari_liste()
    cari_bakiye_liste()
    cari_islem_listesi()
    cari_sirali_har()
    cari_kayit_yaz()
    cari_ekstre()
    cari_ekstre_a5()
    cari_ekstre_borc()
    cari_ekstre_t()
    cari_ekstre_ay()
    cari_ekstre_ay_tum()
    cari_ekstre_tum()
    monthly_cross("rpAylikPivotTablo", "dbAylikPivotTablo", ["TOPBORC"], None)
    monthly_cross("rpAylikBorcDrm", "dbAylikBorcDrm", ["TOPBORC", "TOPALACAK", "BAKIYE"],
                  ["BORÇ", "ALACAK", "BAKİYE"])
    kasa_bakiye_liste()
    box_statement("rpKasaEkstre", "dbKasaEkstre", "dbKasaHarTop", "KASA EKSTRESİ", "KasaKodAd", "TOPLAMGIRIS",
                  "TOPLAMCIKIS")
    kasa_kayit_yaz()
    kasa_sirali_har()
    kasa_hsp_hrkt()
    tahsilat_makbuzu()
    hesap_bakiye_liste()
    box_statement("rpHesapEkstre", "dbHesapEkstre", "dbHesapBAB", "BANKA HESAP EKSTRESİ", "BankaAdiIban",
                  "TOPGIRIS", "TOPCIKIS")
    hesap_kayit_yaz()
    hesap_sirali_har()
    makbuz_yaz()
    makbuz_yaz_resmi()
    makbuz_liste()
    delmira("rpCariDnmTekRap", "dbQryCarilerTek", "A5", False, False, True)
    delmira("rpCariDnmTumRap", "dbQryCariler", "A5", True, False, True)
    delmira("rpCariHrktExcel", "dbQryCariler", "A4", False, True, False)


if __name__ == "__main__":
    main()
