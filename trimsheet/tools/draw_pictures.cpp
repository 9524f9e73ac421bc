// Draws the pictures of the trimsheet program folder: the four seat pictures,
// the equipment pictures and the Vk42 cabin plan. Pictures drawn
// "transparent" keep the key colour in their bottom-left pixel; the program
// treats every pixel of that colour as see-through.
//
// The plan geometry matches cfg\Vk42_50.cfg and cfg\Vk42_combi.cfg: seat rows
// at x = 200, 226 (business) and 254 + 22 k (economy), the wing's leading edge
// at x = 350, 0.0306 m per pixel from the nose frame at x = 60.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

const QColor kKey(255, 0, 255);

QImage Canvas(int w, int h, const QColor& background) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

// A seat seen from above: back rest on the right (the cabin faces left),
// cushion and two arm rests.
void DrawSeat(QPainter& p, int w, int h, const QColor& fill, const QColor& line, bool person) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(line);
    p.setBrush(fill);
    p.drawRect(1, 1, w - 4, h - 4);             // cushion
    p.drawRect(w - 4, 1, 2, h - 4);             // back rest
    p.drawLine(1, 1, w - 5, 1);                 // arm rests
    p.drawLine(1, h - 3, w - 5, h - 3);
    if (person) {
        p.setBrush(line);
        p.drawEllipse(QPoint(w / 2, h / 2 - 1), w / 4, h / 4);
    }
}

QImage Seat(int size, bool business, bool loaded) {
    // Occupied seats are drawn transparent: key colour around the seat.
    QImage image = Canvas(size, size, loaded ? kKey : QColor(236, 236, 236));
    QPainter p(&image);
    const QColor fill = business ? QColor(120, 150, 210) : QColor(150, 190, 150);
    if (loaded)
        DrawSeat(p, size, size, business ? QColor(40, 70, 160) : QColor(40, 120, 50), QColor(20, 20, 20), true);
    else
        DrawSeat(p, size, size, fill.lighter(130), QColor(110, 110, 110), false);
    return image;
}

QImage Raft(bool on) {
    QImage image = Canvas(16, 12, on ? kKey : QColor(236, 236, 236));
    QPainter p(&image);
    p.setPen(on ? QColor(120, 40, 0) : QColor(140, 140, 140));
    p.setBrush(on ? QColor(255, 120, 0) : QColor(220, 200, 180));
    p.drawRoundedRect(1, 1, 13, 9, 4, 4);
    p.drawLine(4, 5, 11, 5);
    return image;
}

QImage Trolley(bool on) {
    QImage image = Canvas(12, 14, on ? kKey : QColor(236, 236, 236));
    QPainter p(&image);
    p.setPen(on ? QColor(30, 30, 30) : QColor(150, 150, 150));
    p.setBrush(on ? QColor(200, 200, 40) : QColor(225, 225, 210));
    p.drawRect(1, 1, 9, 10);
    p.drawLine(1, 6, 10, 6);
    return image;
}

QImage Plan() {
    const int w = 676, h = 136;
    QImage image = Canvas(w, h, kKey);
    QPainter p(&image);
    // No antialiasing: blended edge pixels would keep a tint of the key colour.
    p.setRenderHint(QPainter::Antialiasing, false);

    const QColor skin(200, 205, 212), floor(246, 246, 240), wing(170, 178, 190), hold(222, 214, 190);
    const QPen outline(QColor(60, 65, 75), 1.5);

    // Wings (stubs of the centre section) and engine nacelles.
    p.setPen(outline);
    p.setBrush(wing);
    p.drawPolygon(QPolygonF({QPointF(350, 30), QPointF(448, 30), QPointF(440, 2), QPointF(366, 2)}));
    p.drawPolygon(QPolygonF({QPointF(350, 106), QPointF(448, 106), QPointF(440, 134), QPointF(366, 134)}));
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(318, 6, 90, 14), 7, 7);
    p.drawRoundedRect(QRectF(318, 116, 90, 14), 7, 7);

    // Fuselage from the nose on the left to the tail cone on the right.
    QPainterPath body;
    body.moveTo(60, 28);
    body.lineTo(600, 28);
    body.cubicTo(640, 30, 662, 52, 672, 66);
    body.cubicTo(662, 82, 640, 106, 600, 108);
    body.lineTo(60, 108);
    body.cubicTo(24, 108, 4, 84, 4, 68);
    body.cubicTo(4, 52, 24, 28, 60, 28);
    p.setBrush(skin);
    p.drawPath(body);

    // Cabin floor, cockpit, holds, galley.
    p.setPen(QPen(QColor(120, 125, 135), 1));
    p.setBrush(floor);
    p.drawRect(QRectF(178, 32, 314, 72));  // vestibule and passenger cabin
    p.drawRect(QRectF(494, 32, 24, 72));   // galley
    p.setBrush(QColor(225, 230, 240));
    p.drawRect(QRectF(62, 34, 48, 68));    // cockpit
    p.setBrush(hold);
    for (const QRectF& r : {QRectF(112, 32, 34, 72), QRectF(148, 32, 28, 72), QRectF(520, 32, 40, 72),
                            QRectF(562, 32, 30, 72)}) {
        p.drawRect(r);
        p.save();
        p.setClipRect(r);
        p.setPen(QPen(QColor(190, 180, 150), 1));
        for (int x = static_cast<int>(r.left()) - 80; x < r.right(); x += 8)
            p.drawLine(QPointF(x, r.bottom()), QPointF(x + 80, r.top()));
        p.restore();
    }
    // Aisle and the wing's leading edge and trailing edge across the cabin.
    p.setPen(QPen(QColor(200, 200, 190), 1, Qt::DashLine));
    p.drawLine(QPointF(180, 68.5), QPointF(490, 68.5));
    p.setPen(QPen(QColor(150, 160, 180), 1, Qt::DotLine));
    p.drawLine(QPointF(350, 30), QPointF(350, 106));
    p.drawLine(QPointF(448, 30), QPointF(448, 106));

    // Pilot and navigator seats.
    p.setPen(QColor(90, 90, 100));
    p.setBrush(QColor(170, 170, 185));
    for (const QRectF& r : {QRectF(78, 44, 12, 12), QRectF(78, 80, 12, 12), QRectF(96, 62, 10, 10)}) p.drawRect(r);
    // Doors: entrance on the left side behind the holds, service door at the galley.
    p.setPen(QPen(QColor(200, 60, 40), 3));
    p.drawLine(QPointF(180, 107), QPointF(196, 107));
    p.drawLine(QPointF(498, 29), QPointF(514, 29));
    return image;
}

bool Save(const QImage& image, const QString& folder, const char* name) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".bmp"));
    if (image.save(path, "BMP")) return true;
    std::fprintf(stderr, "trimsheet_draw: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: trimsheet_draw <img folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "trimsheet_draw: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    ok = Save(Seat(12, false, false), folder, "EcoSeatEmpty") && ok;
    ok = Save(Seat(12, false, true), folder, "EcoSeatLoad") && ok;
    ok = Save(Seat(14, true, false), folder, "BusSeatEmpty") && ok;
    ok = Save(Seat(14, true, true), folder, "BusSeatLoad") && ok;
    ok = Save(Raft(false), folder, "Raft") && ok;
    ok = Save(Raft(true), folder, "Raft_B") && ok;
    ok = Save(Trolley(false), folder, "Trolley") && ok;
    ok = Save(Trolley(true), folder, "Trolley_B") && ok;
    ok = Save(Plan(), folder, "Vk42Plan") && ok;
    return ok ? 0 : 1;
}
