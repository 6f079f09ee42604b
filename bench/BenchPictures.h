/*
 * Paints a gradient with noise, then 40 shapes over it, all from one random stream, so adding or
 * reordering a draw changes every later value.
 */
#pragma once
// Generated pictures for the keypoint benchmarks: shapes of many greys and
// colours on a noisy ground, deterministic by seed.
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

inline QImage benchPicture(int w, int h, quint32 seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int n = int(rng.bounded(24));
            // Channels cannot overflow: red peaks at 90 + 23 + 59 = 172.
            line[x] = qRgb(90 + n + x * 60 / w, 100 + n, 110 + n + y * 60 / h);
        }
    }
    QPainter p(&img);
    const int shapes = 40;
    for (int i = 0; i < shapes; ++i) {
        const int grey = int(rng.bounded(256));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(grey, (grey * 3) % 256, 255 - grey));
        const int x = int(rng.bounded(w)), y = int(rng.bounded(h));
        // For 800 x 600 the bound is 75, giving sizes 3 to 77; tiny pictures still get 3 to 6.
        const int s = 3 + int(rng.bounded(qMax(4, qMin(w, h) / 8)));
        if (i % 2)
            p.drawEllipse(QPoint(x, y), s, s);
        else
            p.drawRect(x, y, s, s * 2);
    }
    return img;
}
