// Writes the page's icon as a PNG of the given size: a fermentation curve in
// the program's colours (yellow on blue) with a white frame. Made at build
// time so that no picture needs to be kept in the repository.
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const [out, sizeText] = process.argv.slice(2);
const size = Number(sizeText);
const rgb = new Uint8Array(size * size * 3);
const put = (x, y, c) => {
  if (x < 0 || y < 0 || x >= size || y >= size) return;
  rgb.set(c, (y * size + x) * 3);
};
const blue = [0x00, 0x00, 0xaa], yellow = [0xff, 0xff, 0x55], white = [0xff, 0xff, 0xff];
for (let y = 0; y < size; y++) for (let x = 0; x < size; x++) put(x, y, blue);
const border = Math.max(2, Math.round(size / 24)), inset = Math.round(size / 8);
for (let i = inset; i < size - inset; i++) {
  for (let t = 0; t < border; t++) {
    put(i, inset + t, white); put(i, size - inset - 1 - t, white);
    put(inset + t, i, white); put(size - inset - 1 - t, i, white);
  }
}
// A rising, levelling course, as a fermentation's volume runs.
const thick = Math.max(2, Math.round(size / 40));
for (let x = inset + border; x < size - inset - border; x++) {
  const u = (x - inset) / (size - 2 * inset);
  const y = Math.round(size - inset - border - (1 - Math.exp(-4 * u)) * (size - 2 * inset - 3 * border));
  for (let dy = -thick; dy <= thick; dy++) for (let dx = -thick; dx <= thick; dx++) put(x + dx, y + dy, yellow);
}
const raw = Buffer.alloc(size * (size * 3 + 1));
for (let y = 0; y < size; y++) {
  raw[y * (size * 3 + 1)] = 0;
  Buffer.from(rgb.buffer, y * size * 3, size * 3).copy(raw, y * (size * 3 + 1) + 1);
}
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc = bytes => {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
const chunk = (type, data) => {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
};
const header = Buffer.alloc(13);
header.writeUInt32BE(size, 0);
header.writeUInt32BE(size, 4);
header[8] = 8;  // bits per sample
header[9] = 2;  // RGB
writeFileSync(out, Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  chunk('IHDR', header), chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
