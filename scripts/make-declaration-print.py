#!/usr/bin/env python3
"""Writes the form files (RES/LYD/*.LYD) and the report files (RES/FJEPL/RPT/*.RPT) of
the transit declaration's sheets, the supplement and the list of documents in
resources/print/JEP from the box grid and the field expressions below.

The grid follows the published A4 blank of the 2011 transit declaration (main sheet
and additional sheet): a frame 190 mm wide from 10 mm, boxes 8 mm high in the right
column of the goods block. Every box is a frame with its number and title in the
top left corner; its fields lie below the title. Run it after changing the grid and
commit its output with it:  scripts/make-declaration-print.py
With --check it writes nothing and fails when a file differs from what it would write.
"""
import os
import sys
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
JEP = os.path.join(HERE, '..', 'resources', 'print', 'JEP')
LYD = os.path.join(JEP, 'RES', 'LYD')
RPT = os.path.join(JEP, 'RES', 'FJEPL', 'RPT')

VALUE = 8      # points of the values
CAPTION = 5.5  # points of the box titles
GOODS44 = 28   # height of box 44; a goods block is 40 mm of boxes 31-42 and box 44
GOODS = 40 + GOODS44


def n(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


class Page:
    def __init__(self, name):
        self.name = name
        self.items = []
        self.names = set()

    def box(self, x, y, w, h, title):
        self.items.append('  <rect x="%s" y="%s" w="%s" h="%s" width="0.3"/>' % (n(x), n(y), n(w), n(h)))
        if title:
            self.caption(x + 0.8, y + 0.4, w - 1.6, 2.6, title)

    def line(self, x1, y1, x2, y2, width=0.2):
        self.items.append('  <line x1="%s" y1="%s" x2="%s" y2="%s" width="%s"/>' % (n(x1), n(y1), n(x2), n(y2), n(width)))

    def caption(self, x, y, w, h, text, size=CAPTION, bold=False, align=None):
        extra = (' bold="1"' if bold else '') + (' align="%s"' % align if align else '')
        self.items.append('  <caption x="%s" y="%s" w="%s" h="%s" size="%s"%s>%s</caption>'
                          % (n(x), n(y), n(w), n(h), n(size), extra, escape(text)))

    def field(self, name, x, y, w, h=3.6, lines=1, step=0, align=None, size=VALUE):
        assert name not in self.names, name
        self.names.add(name)
        extra = ''
        if align:
            extra += ' align="%s"' % align
        if lines > 1:
            extra += ' lines="%d" step="%s"' % (lines, n(step))
        self.items.append('  <field name=%s x="%s" y="%s" w="%s" h="%s" size="%s"%s/>'
                          % (quoteattr(name), n(x), n(y), n(w), n(h), n(size), extra))

    def xml(self):
        return (' <page name="%s" width="210" height="297" dx="0" dy="0">\n' % self.name
                + '\n'.join(self.items) + '\n </page>\n')


CHECK = '--check' in sys.argv[1:]
STALE = []


def emit(path, data):
    if CHECK:
        try:
            with open(path, 'rb') as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            STALE.append(os.path.relpath(path, JEP))
        return
    with open(path, 'wb') as f:
        f.write(data)


def write(file, *pages):
    text = '<?xml version="1.0" encoding="UTF-8"?>\n<form>\n' + ''.join(p.xml() for p in pages) + '</form>\n'
    emit(os.path.join(LYD, file), text.encode('utf-8'))


def header(p, with_count_boxes):
    """Box 1 (declaration) and 3 (sheets); on the main sheet also 4 to 7."""
    p.box(105, 8, 95, 9, '1 ДЕКЛАРАЦИЯ')
    # the blank's three subdivisions: "ТТ", the goods' status (ЭК, ИМ ...) and the mail mark
    for name, x in (('G01TT', 128), ('G011', 146), ('G01MPO', 164)):
        p.field(name, x, 12.2, 16, align='center')
    p.box(105, 17, 22, 8, '3 Формы')
    p.field('G031', 106, 20.8, 10, align='center')
    p.field('G032', 116, 20.8, 10, align='center')
    if not with_count_boxes:
        return
    p.box(127, 17, 23, 8, '4 Отгр. спец.')
    p.field('NLIST', 128, 20.8, 10, align='center')
    p.field('G04', 139, 20.8, 10, align='center')
    p.box(105, 25, 22, 9, '5 Всего т-ов')
    p.field('G05', 106, 29.4, 20, align='center')
    p.box(127, 25, 23, 9, '6 Всего мест')
    p.field('G06', 128, 29.4, 21, align='center')
    p.box(150, 17, 50, 17, '7 Справочный номер')
    p.field('G07', 151, 22, 48)


def party(p, y, number, title, inn, kpp, ogrn, name, address):
    p.box(10, y, 95, 26, '%s %s' % (number, title))
    p.caption(40, y + 0.4, 8, 2.6, 'ИНН')
    p.field(inn, 46, y + 0.2, 26)
    p.caption(73, y + 0.4, 8, 2.6, 'КПП')
    p.field(kpp, 79, y + 0.2, 25)
    p.field(name, 11, y + 4, 93, 7, lines=2, step=3.5)
    p.field(address, 11, y + 11.2, 93, 10.5, lines=3, step=3.5)
    p.caption(11, y + 22.2, 10, 2.6, 'ОГРН')
    p.field(ogrn, 19, y + 21.8, 40)


def goods(p, y, k, total_net=False):
    """One goods item's block (boxes 31 to 44) from y, its fields numbered k."""
    s = '_%d' % k
    p.box(10, y, 120, 40, '31 Грузовые места и описание товаров. Маркировка и количество - номера контейнеров')
    p.field('G312' + s, 11, y + 3.8, 118, 17, lines=5, step=3.4)
    p.field('AddG312' + s, 11, y + 21.2, 118)
    p.field('G313' + s, 11, y + 24.8, 118)
    p.field('G311' + s, 11, y + 28.4, 118)
    p.field('G318' + s, 11, y + 32, 118)
    p.field('G317' + s, 11, y + 35.6, 118)
    p.box(130, y, 20, 8, '32 Товар №')
    p.field('G32' + s, 131, y + 3.6, 18, align='center')
    p.box(150, y, 50, 8, '33 Код товара')
    p.field('G33' + s, 151, y + 3.6, 48)
    p.box(130, y + 8, 20, 8, '34 Код стр. происх.')
    p.field('G34' + s, 131, y + 11.6, 18, align='center')
    p.box(150, y + 8, 50, 8, '35 Вес брутто (кг)')
    p.field('G35' + s, 151, y + 11.6, 48, align='right')
    p.box(150, y + 16, 50, 8, '38 Вес нетто (кг)')
    p.field('NETTO' + s, 151, y + 19.6, 48, align='right')
    if total_net:
        p.field('G38_NTF', 172, y + 16.3, 27.5, h=3.2, size=6.5, align='right')
    p.box(130, y + 24, 70, 8, '40 Общая декларация/предшествующий документ')
    p.field('G40' + s, 131, y + 27.6, 68)
    p.box(130, y + 32, 20, 8, '41 Доп. ед. изм.')
    p.field('G41' + s, 131, y + 35.6, 18, align='center')
    p.box(150, y + 32, 50, 8, '42 Фактурная стоимость')
    p.field('G42' + s, 151, y + 35.6, 48, align='right')
    p.box(10, y + 40, 190, GOODS44, '44 Дополнительная информация/представляемые документы')
    for i, name in enumerate(('G44A', 'G44B', 'G44R1', 'G44R2', 'G44R3', 'G44D', 'G446Add')):
        p.field(name + s, 11, y + 43.2 + 3.4 * i, 188, h=3.4, size=7.5)


def main_sheet():
    p = Page('MAIN')
    p.caption(10, 3.5, 95, 4, 'ТРАНЗИТНАЯ ДЕКЛАРАЦИЯ', size=9, bold=True)
    header(p, True)
    party(p, 8, '2', 'Отправитель', 'G021', 'KPP', 'SenderOgrn', 'G022', 'G023')
    party(p, 34, '8', 'Получатель', 'G081', 'KPP_RECEIV', 'ReceivOgrn', 'G082', 'G083')
    p.box(105, 34, 95, 26, '14 Декларант/представитель')
    p.caption(106, 44, 93, 3, '(см. графу 50)', size=7, align='center')
    p.box(10, 60, 80, 8, '18 Идентификация и страна регистрации трансп. средства при отправлении')
    p.field('G181', 11, 63.8, 62)
    p.field('G182', 74, 63.8, 15, align='center')
    p.box(90, 60, 15, 8, '19 Конт.')
    p.field('G19', 91, 63.8, 13, align='center')
    p.box(10, 68, 95, 8, '21 Идентификация и страна регистрации трансп. средства на границе')
    p.field('G211', 11, 71.8, 76)
    p.field('G212', 88, 71.8, 16, align='center')
    p.box(105, 60, 55, 8, '15 Страна отправления')
    p.field('G15', 106, 63.8, 53)
    p.box(160, 60, 20, 8, '15 Код стр. отпр.')
    p.field('G15C', 161, 63.8, 18, align='center')
    p.box(180, 60, 20, 8, '17 Код стр. назн.')
    p.field('G17C', 181, 63.8, 18, align='center')
    p.box(105, 68, 95, 8, '17 Страна назначения')
    p.field('G17B', 106, 71.8, 93)
    p.box(10, 76, 60, 8, '22 Валюта и общая сумма по счёту')
    p.field('G221', 11, 79.8, 14, align='center')
    p.field('G222', 26, 79.8, 43, align='right')
    p.box(70, 76, 17, 8, '25 Вид тр. на гр.')
    p.field('G251', 71, 79.8, 15, align='center')
    p.box(87, 76, 18, 8, '26 Вид тр. вн.')
    p.field('G26', 88, 79.8, 16, align='center')
    p.box(105, 76, 95, 8, 'Станция отправления / назначения')
    p.field('STATIONS', 106, 79.8, 93)
    goods(p, 84, 1, total_net=True)
    b = 84 + GOODS  # box 50 and below
    p.box(10, b, 125, 32, '50 Принципал')
    p.caption(30, b + 0.4, 8, 2.6, 'ИНН')
    p.field('FA_INN', 36, b + 0.2, 30)
    p.caption(68, b + 0.4, 8, 2.6, 'КПП')
    p.field('FA_KPP', 74, b + 0.2, 24)
    p.caption(99, b + 0.4, 8, 2.6, 'ОГРН')
    p.field('FA_OGRN', 106, b + 0.2, 28)
    p.field('FAGENTNAME', 11, b + 3.6, 123, 7, lines=2, step=3.5)
    p.field('FAGENTADDR', 11, b + 10.6, 123, 7, lines=2, step=3.5)
    p.caption(11, b + 17.8, 20, 2.6, 'Перевозчик')
    p.field('G501', 27, b + 17.6, 107)
    p.field('G502', 11, b + 21.2, 123)
    p.caption(11, b + 25.2, 20, 2.6, 'Представитель')
    p.field('G503', 30, b + 24.8, 104)
    p.field('G505', 11, b + 28.2, 123)
    p.box(135, b, 65, 32, 'C ОРГАН ОТПРАВЛЕНИЯ')
    p.field('CODELNP_O', 136, b + 4, 63)
    p.box(10, b + 32, 190, 7, '51 Предполагаемые органы (и страны) транзита')
    g = b + 39  # box 52 and 53
    p.box(10, g, 95, 12, '52 Гарантия')
    p.field('G52', 11, g + 3.6, 93)
    p.field('GRNT', 11, g + 7.6, 93)
    p.box(105, g, 95, 12, '53 Орган (и страна) назначения')
    p.field('G53', 106, g + 3.6, 93)
    p.field('G531', 106, g + 7.6, 93)
    d = g + 12  # box D and A
    p.box(10, d, 95, 38, 'D КОНТРОЛЬ ОРГАНОМ ОТПРАВЛЕНИЯ')
    p.caption(11, d + 4, 30, 2.6, 'Пломбы: количество')
    p.field('SealQuantity', 42, d + 3.6, 15)
    p.caption(58, d + 4, 10, 2.6, 'тип')
    p.field('SealType', 65, d + 3.6, 39)
    p.caption(11, d + 8, 10, 2.6, 'знаки')
    p.field('NUM_PLOM', 11, d + 10.4, 93, 7.2, lines=2, step=3.6)
    p.caption(11, d + 19, 30, 2.6, 'Срок доставки (дата)')
    p.field('G504', 42, d + 18.6, 30)
    p.box(105, d, 95, 38, 'A')
    p.field('GA', 106, d + 3.6, 93)
    p.field('A_LIC', 106, d + 7.2, 93)
    p.field('A_PLACE', 106, d + 10.8, 93, 7.2, lines=2, step=3.6)
    e = d + 38  # the obligation and box 54, to the frame's foot at 285
    p.box(10, e, 95, 285 - e, 'Обязательство')
    p.field('ISWEAR', 11, e + 4, 93, 10.8, lines=3, step=3.6)
    p.box(105, e, 95, 285 - e, '54 Место и дата')
    p.field('G541', 106, e + 4, 93)
    p.field('G542', 106, e + 7.6, 40)
    p.field('PRINCIPAL', 106, e + 14, 93, 7.2, lines=2, step=3.6)
    return p


def additional_sheet():
    p = Page('DOP')
    p.caption(10, 3.5, 95, 4, 'ДОБАВОЧНЫЙ ЛИСТ ТРАНЗИТНОЙ ДЕКЛАРАЦИИ', size=9, bold=True)
    header(p, False)
    p.box(10, 8, 95, 17, '2/8 Отправитель / получатель')
    p.field('G022', 11, 11.8, 93)
    p.field('G082', 11, 15.4, 93)
    p.box(127, 17, 73, 8, '7 Справочный номер')
    p.field('G07', 128, 20.8, 71)
    for k in (1, 2, 3):
        y = 28 + (k - 1) * (GOODS + 2)
        goods(p, y, k)
        if k > 1:  # the cross over an unused goods block
            p.field('Z_%d' % k, 10, y, 190, GOODS, align='center', size=150)
    f = 28 + 3 * (GOODS + 2)  # the sheet's foot
    p.box(10, f, 95, 30, 'C ОРГАН ОТПРАВЛЕНИЯ')
    p.box(105, f, 95, 30, '54 Место и дата')
    p.field('G541', 106, f + 4, 93)
    p.field('G542', 106, f + 7.6, 40)
    return p


def supplement():
    p = Page('BACK')
    p.caption(10, 8, 150, 5, 'ДОПОЛНЕНИЕ К ТРАНЗИТНОЙ ДЕКЛАРАЦИИ', size=10, bold=True)
    p.caption(10, 15, 16, 3, 'Рег. номер', size=7)
    p.field('G07', 27, 14.6, 100)
    p.caption(160, 15, 10, 3, 'Лист', size=7)
    p.field('PageNum', 170, 14.6, 20)
    p.box(10, 20, 190, 268, '')
    p.field('Text1', 12, 22, 186, 264, lines=66, step=4)
    return p


def document_list():
    p = Page('LIST')
    p.caption(10, 8, 190, 5, 'СПИСОК ДОКУМЕНТОВ', size=10, bold=True, align='center')
    p.caption(10, 15, 50, 3, 'к транзитной декларации', size=7)
    p.field('G07', 45, 14.6, 100)
    p.caption(160, 15, 10, 3, 'Лист', size=7)
    p.field('PAGE', 170, 14.6, 20)
    columns = (('Товар №', 10, 18), ('Код документа', 28, 28), ('Номер документа', 56, 104), ('Дата', 160, 40))
    top, row, rows = 22, 6, 44
    p.box(10, top, 190, row * (rows + 1), '')
    for title, x, w in columns:
        p.caption(x + 1, top + 1.5, w - 2, 3, title, size=7, bold=True, align='center')
        if x > 10:
            p.line(x, top, x, top + row * (rows + 1))
    for i in range(1, rows + 1):
        y = top + row * i
        p.line(10, y, 200, y)
        for (title, x, w), name in zip(columns, ('G32', 'DocCode', 'DocNum', 'DocDate')):
            p.field('%s_%d' % (name, i), x + 1, y + 1.2, w - 2, align='center' if name != 'DocNum' else None)
    return p


# ---- report files ---------------------------------------------------------------------------
# Recordsets of the sheets: 1 the header, 2 the goods in G32 order (SHEET_NO: the item's sheet,
# NEXT1/NEXT2: the numbers of the two items after it, DocCode1..3 ...: its first three presented
# documents, MORE_DOCS: it has more), 3 the number of sheets, 4 the carrier's drivers; the additional sheets have 5 the
# goods numbers and get the workplace's currencies (VAL_LOCAL) in slot 6 from the print dialog.

def opt(name, default):
    """A print option of MAIN\\ПЕЧАТЬ as the settings store keeps it (booleans "1"/"0")."""
    return 'GetRegString("HKCU","MAIN\\ПЕЧАТЬ","%s","%s")' % (name, default)


def option(name, default):
    """An option of MAIN\\QENOptions."""
    return 'GetRegString("HKCU","MAIN\\QENOptions","%s","%s")' % (name, default)


def h(field):
    return 'GetFieldVal(1,"%s")' % field


def day(n, field):
    """A date with its year in full, as the blank has it; no date prints nothing."""
    return 'GetFieldValFmt(%d,"%s","dd.mm.yyyy")' % (n, field)


def alpha2(field):
    """The two-letter country code the blank asks; the numeric code only where a document has no other."""
    return 'If(%s,%s,%s)' % (h(field + '_ABC2'), h(field + '_ABC2'), h(field))


def memo(n, field):
    return 'FileText(GetMemoVal(%d,"%s",0))' % (n, field)


def g(field):
    return 'GetFieldVal(2,"%s")' % field


def nz(e):
    """Nothing for an empty text or a number 0."""
    return 'If(%s,%s,"")' % (e, e)


def prefixed(prefix, e):
    return 'If(%s,"%s" & %s,"")' % (e, prefix, e)


def address(party, box):
    """The structured address of a party; its one-line box when that is empty."""
    joined = 'FileText(GetJoinedAddr(1,%d,2))' % party
    return 'If(%s,%s,FileText(GetJoinedAddr(1,%d,1)))' % (joined, joined, party)


FORMATTED = '"," & %s & ","' % opt('Форматирование числовых граф ВТТ', '22,35,38')


def number(n, field, box, digits):
    """Boxes named in the format list get all their decimals, the others only those they have."""
    return ('GetFieldValFmt(%d,"%s",If(Like(%s,"*,%s,*"),"0.%s","0.%s"))'
            % (n, field, FORMATTED, box, '0' * digits, '#' * digits))


DATE_SEP = '" " & %s & " "' % opt('DocDatePrefix', 'ОТ')


def dated(e, date):
    return 'Join(%s,%s,%s)' % (DATE_SEP, e, date)


def on_date(date):
    return 'If(%s,%s & " " & %s,"")' % (date, opt('DocDatePrefix', 'ОТ'), date)


CUR_BUK = 'If(%s,%s,%s)' % (h('G221_BUK'), h('G221_BUK'), h('G221'))
CUR_LOCAL = 'If(FindFirst(6,"KOD=\'" & %s & "\'"),GetFieldVal(6,"ABR"),%s)' % (h('G221'), CUR_BUK)


def header_fields(count_boxes):
    f = [('G01TT', '"ТТ"'), ('G011', h('G011')), ('G01MPO', h('G01MPO'))]
    f.append(('G032', 'GetFieldVal(3,"SHEETS")'))
    if count_boxes:
        f += [('G031', '"1"'), ('NLIST', nz(h('NLIST'))), ('G04', nz(h('G04'))), ('G05', nz(h('G05'))),
              ('G06', 'GetFieldValFmt(1,"G06","0")')]
    else:
        f.append(('G031', g('SHEET_NO')))
    f.append(('G07', h('G07')))
    return f


def doc_row(i):
    """The item's presented document i (of the goods recordset's DocCode1..3, DocNum1..3, DocDate1..3)."""
    code = 'If(%s,GetFieldValFmt(2,"DocCode%d","00000") & %s,"")' % (g('DocCode%d' % i), i, opt('DocCodeSuffix', '-'))
    code = 'If(%s,%s,"")' % (opt('PrintTypeCodes44', '1'), code)
    return 'If(%s,%s,"")' % (g('DocNum%d' % i), dated(code + ' & ' + g('DocNum%d' % i), day(2, 'DocDate%d' % i)))


def goods_items(additional):
    # the driver of the header's boxes, else the first of the carrier's drivers (recordset 4)
    card_date = 'If(%s,%s,"")' % (opt('Print44DriverCardDate', '1'), on_date(day(4, 'IdentityCardDate')))
    listed = ('Join(", ",GetFieldVal(4,"PersonName"),Join(" ",GetFieldVal(4,"IdentityCardName"),'
              'GetFieldVal(4,"IdentityCardNumber"),%s))' % card_date)
    driver = 'If(%s,Join(", ",%s,%s),%s)' % (h('FIO_DRIVER'), h('FIO_DRIVER'), h('PASS_DRIVER'), listed)
    drivers = 'If(%s,If(%s,"Водитель: ","") & %s,"")' % (driver, opt('PrintDriverWords', '1'), driver)
    if additional:
        drivers = 'If(%s,%s,"")' % (opt('Печатать на доп листах 44 водителей', '0'), drivers)
    containers = prefixed('3-', g('G318'))
    if additional:
        containers = 'If(%s,%s,"")' % (opt('Print31ContainersDop', '0'), containers)
    amount = 'GetFieldValFmt(2,"G42","0.00")'
    currency = CUR_LOCAL if additional else CUR_BUK
    priced = 'If(%s,Join(" ",%s,%s),%s)' % (opt('PrintCUG22G42', '1'), currency, amount, amount)
    regnu = 'If(%s,%s,"")' % (opt('PrintG442REGNU', '1'), prefixed(' ', g('G442REGNU')))
    return [
        ('G312', memo(2, 'G312')),
        ('AddG312', g('AddG312')),
        ('G313', prefixed('1-', g('G313'))),
        ('G311', 'If(%s,"2-" & %s & Join(" ",%s,%s),"")' % (g('G311'), opt('PrintPrefixMestIn31', ''), g('G311'), g('G314'))),
        ('G318', containers),
        ('G317', 'If(%s,"Доп. ед.: " & Join(" ",%s,%s),"")' % (g('G317'), g('G317'), g('G317A'))),
        ('G32', g('G32')),
        ('G33', g('G33')),
        ('G34', g('G34')),
        ('G35', number(2, 'G35', 35, 3)),
        ('NETTO', number(2, 'NETTO', 38, 3)),
        ('G40', 'If(%s,Join(" ",%s,%s),%s)' % (opt('PrintTypeCode40', '0'), g('PrecedDocType'), g('G40'), g('G40'))),
        ('G41', g('G41A')),
        ('G42', 'If(%s,%s,"")' % (g('G42'), priced)),  # the currency only with an amount
        ('G44A', 'Join("  ",If(%s,"1-" & %s,""),If(%s,"2-" & %s & %s,""),If(%s,"4-" & %s,""))'
         % (g('G441'), dated(g('G441'), day(2, 'G441D')), g('G442'), g('G442'), regnu, g('G443'), dated(g('G443'), day(2, 'G443D')))),
        ('G44B', 'Join("  ",If(%s,"5-" & %s,""),If(%s,%s,""),If(%s,"6-" & Join(" ",%s,%s),""),If(%s,"7-" & %s,""))'
         % (g('G444NSD'), dated(g('G444NSD'), day(2, 'G444DSD')), g('G444NCD'), dated(g('G444NCD'), day(2, 'G444DCD')),
            g('G445'), g('G445'), g('G446'), g('G447'),
            'Join(" ",%s,%s,%s,%s)' % (g('G447'), g('G447A'), on_date(day(2, 'G447B')), g('G447C')))),
        ('G44R1', doc_row(1)),
        ('G44R2', doc_row(2)),
        ('G44R3', doc_row(3) + ' & If(%s,"; см. список документов","")' % g('MORE_DOCS')),
        ('G44D', drivers),
        ('G446Add', g('G446Add')),
    ]


def main_fields():
    # the number of vehicles (box G183, one when not given) before their numbers
    transport_count = ('If(%s,If(%s,If(%s,%s,"1") & ": ",""),"")'
                       % (opt('Print1TranspCount18', '1'), h('G181'), h('G183'), h('G183')))
    grnt = 'If(%s,%s,"")' % (opt('PrintGrntGeneral', '0'),
                              'Join(" ",%s,%s)' % (prefixed('Ген. гарантия ', h('GrntGeneralNum')), day(1, 'GrntGeneralDate')))
    # the registration time belongs to the obligation and prints only with it
    deliver = prefixed('Обязуюсь доставить товар до срока в ', h('DeliverTo'))
    obligation = 'If(Join("",%s,%s),Join(" ",%s,%s,%s),"")' % (h('ISWEAR'), h('DeliverTo'), h('ISWEAR'), deliver, h('REG_TIME'))
    return header_fields(True) + [
        ('G021', h('G021')), ('KPP', h('KPP')), ('SenderOgrn', h('SenderOgrn')),
        ('G022', memo(1, 'G022')), ('G023', address(1, 'G023')),
        ('G081', h('G081')), ('KPP_RECEIV', h('KPP_RECEIV')), ('ReceivOgrn', h('ReceivOgrn')),
        ('G082', memo(1, 'G082')), ('G083', address(2, 'G083')),
        ('G181', transport_count + ' & ' + h('G181')), ('G182', alpha2('G182')), ('G19', h('G19')),
        ('G211', h('G211')), ('G212', alpha2('G212')),
        ('G15', h('G15')), ('G15C', alpha2('G15C')), ('G17C', alpha2('G17C')), ('G17B', h('G17B')),
        ('G221', 'If(%s,%s,%s)' % (opt('PrintCUG22G42', '1'), CUR_BUK, h('G221'))),
        ('G222', number(1, 'G222', 22, 2)),
        ('G251', h('G251')), ('G26', h('G26')),
        ('STATIONS', 'Join(" / ",If(%s,Join(" ",%s,%s),""),If(%s,Join(" ",%s,%s),""))'
         % (option('PrintSndrStation', '1'), h('STATIONOFF'), h('StOFFName'),
            option('PrintRcvrStation', '1'), h('RAILWAYST'), h('RWSName'))),
        ('FA_INN', h('FA_INN')), ('FA_KPP', h('FA_KPP')), ('FA_OGRN', h('FA_OGRN')),
        ('FAGENTNAME', memo(1, 'FAGENTNAME')), ('FAGENTADDR', address(4, 'FAGENTADDR')),
        ('G501', 'Join(", ",%s,%s)' % (h('G501'), prefixed('ИНН ', h('INN_DRIVER')))),
        ('G502', address(3, 'G502')),
        ('G503', 'Join(" ",%s,%s,%s,%s)' % (h('PrincipalPersSurName'), h('PrincipalPersName'), h('PrincipalPersMiddleName'), h('G503'))),
        # the representative's document and the power of attorney
        ('G505', 'Join(" ",%s,%s,%s)' % (h('G505'), h('G505_1'), dated(h('D50_NLIC'), day(1, 'D50_DATE')))),
        ('CODELNP_O', h('CODELNP_O')),
        ('G52', 'Join(" ",%s,%s,%s)' % (h('G52DOC'), h('G52CODE'), on_date(day(1, 'G52DATE')))),
        ('GRNT', grnt),
        ('G53', h('G53')), ('G531', h('G531')),
        ('SealQuantity', nz(h('SealQuantity'))), ('SealType', h('SealType')), ('NUM_PLOM', h('NUM_PLOM')),
        ('G504', day(1, 'G504')),
        ('GA', 'Join(" ",%s,%s,%s)' % (h('GA1'), h('GA2'), h('GA3'))),
        ('A_LIC', 'If(%s,"ЛНП № " & %s,"")' % (h('A_NLIC'), dated(h('A_NLIC'), day(1, 'A_DLIC')))),
        ('A_PLACE', memo(1, 'A_PLACE')),
        ('ISWEAR', obligation),
        ('G541', h('G541')), ('G542', day(1, 'G542')),
        ('G38_NTF', prefixed('всего ', number(1, 'G38_NTF', 38, 3))),
        ('PRINCIPAL', 'Join(" ",%s,%s,%s)' % (h('PrincipalPersSurName'), h('PrincipalPersName'), h('PrincipalPersMiddleName'))),
    ]


def dop_fields():
    # the goods numbers (recordset 5) tell whether the places after the sheet's first item are used
    cross = ['If(%s,If(FindFirst(5,"G32=" & %s),"","Z"),"")' % (opt('Перечёркивать пустые товары Транз декл', '0'), g(after))
             for after in ('NEXT1', 'NEXT2')]
    return header_fields(False) + [('Z_2', cross[0]), ('Z_3', cross[1]),
        ('G022', memo(1, 'G022')),
        ('G082', 'If(%s,%s,"")' % (opt('Печатать и получ и отпр', '0'), memo(1, 'G082'))),
        ('G541', h('G541')), ('G542', day(1, 'G542')),
    ]


def write_report(file, note, blank, bands):
    lines = ['; ' + note, '[Report]', 'Blank=%d' % blank, 'Bands=' + ','.join(b[0] for b in bands)]
    for name, keys, fields, items in bands:
        lines += ['', '[Band %s]' % name] + ['%s=%s' % kv for kv in keys]
        lines += ['Field.%s=%s' % kv for kv in fields]
        lines += ['Item.%s=%s' % kv for kv in items]
    emit(os.path.join(RPT, file), ('\r\n'.join(lines) + '\r\n').encode('cp1251'))


MAIN_KEYS = [('Page', 'MAIN'), ('Records', '2'), ('Limit', '1'), ('KeepEmpty', '1')]
DOP_KEYS = [('Page', 'DOP'), ('Records', '2'), ('From', '2'), ('PerPage', '3')]
NUMBER = 'If(%s,%s,GetND(%s))' % ('GetFieldVal(2,"G07")', 'GetFieldVal(2,"G07")', 'GetFieldVal(2,"ND")')

write('TD1.LYD', main_sheet())
write('TD2.LYD', additional_sheet())
write('TDDOP.LYD', supplement())
write('TDDOCS.LYD', document_list())
for blank, suffix, what in ((0, '', 'on the pre-printed blank'), (1, 'B', 'with the blank drawn')):
    write_report('TD1%s.RPT' % suffix, 'The main sheet of the transit declaration, goods item 1, ' + what, blank,
                 [('Main', MAIN_KEYS, main_fields(), goods_items(False))])
    write_report('TD2%s.RPT' % suffix, 'The additional sheets, goods items 2 on, three a sheet, ' + what, blank,
                 [('Dop', DOP_KEYS, dop_fields(), goods_items(True))])
write_report('TDDOP.RPT', 'The supplement: the reverse-side text of each sheet (1: BACKSIDE, 2: the header)', 1,
             [('Back', [('Page', 'BACK'), ('Records', '1')],
               [('G07', NUMBER), ('PageNum', 'GetFieldVal(1,"PageNum")'), ('Text1', 'FileText(GetMemoVal(1,"Text1",1))')], [])])
write_report('TDDOCS.RPT', 'The list of documents of box 44 (1: the presented documents, 2: the header)', 1,
             [('List', [('Page', 'LIST'), ('Records', '1'), ('PerPage', '44'), ('KeepEmpty', '1')],
               [('G07', NUMBER), ('PAGE', 'PageNo()')],
               [('G32', 'GetFieldVal(1,"G32")'), ('DocCode', 'GetFieldValFmt(1,"DocCode","00000")'),
                ('DocNum', 'GetFieldVal(1,"DocNum")'), ('DocDate', day(1, 'DocDate'))])])
if STALE:
    sys.exit('not as scripts/make-declaration-print.py writes them: ' + ', '.join(STALE))
