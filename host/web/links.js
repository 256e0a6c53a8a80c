// Patterns in the page's address, so that a link carries a world:
//
//   index.html#rle=PACKED&rule=B3/S23&speed=60
//
// PACKED is the pattern's RLE text compressed with deflate (raw, RFC 1951)
// and written in base64url (RFC 4648 §5, no padding): the pattern travels
// in the address's fragment, which the browser never sends to any server.
// rule and speed beside it are --rule and --speed, as in the query. Also
// the "Copy link" button that makes such links.

// Bytes as base64url, and back.
export function toBase64Url(bytes) {
  let binary = '';
  for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}
export function fromBase64Url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds a character base64url does not use');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function through(stream, bytes) {
  const out = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(out).arrayBuffer());
}

// The pattern's text, packed for the address.
export async function packPattern(text) {
  return toBase64Url(await through(new CompressionStream('deflate-raw'), new TextEncoder().encode(text)));
}

// The text of a packed pattern; throws with a reason when it is not one.
export async function unpackPattern(packed) {
  const bytes = fromBase64Url(packed);
  let plain;
  try {
    plain = typeof DecompressionStream === 'function' ? await through(new DecompressionStream('deflate-raw'), bytes)
                                                       : window.pako.inflateRaw(bytes);
  } catch (e) {
    throw new Error('it is not deflate data');
  }
  return new TextDecoder().decode(plain);
}

// What the address's fragment holds: { rle, rule, speed }, each null when
// it is not there.
export function readLink(hash) {
  const p = new URLSearchParams(hash.replace(/^#/, ''));
  return { rle: p.get('rle'), rule: p.get('rule'), speed: p.get('speed') };
}

// The rule an RLE text's header names ("x = 3, y = 3, rule = B36/S23"), or null.
export function ruleOf(rle) {
  const m = /^x\s*=.*?rule\s*=\s*([^\s,]+)/m.exec(rle);
  return m ? m[1] : null;
}

// The page's address carrying `rle` with its rule, and `speed` (when given).
export async function linkTo(rle, speed) {
  let hash = `#rle=${await packPattern(rle)}`;
  const rule = ruleOf(rle);
  if (rule) hash += `&rule=${rule}`;
  if (speed) hash += `&speed=${speed}`;
  return `${location.origin}${location.pathname}${hash}`;
}

// "Copy link" (#copy-link): the page's address carrying patternText() (the
// marked block, or the whole world; null while no program runs), its rule
// and speed(); put on the clipboard and shown in #link too, for a browser
// that keeps the clipboard from the page.
export function startCopyLink(patternText, speed, say) {
  const field = document.getElementById('link');
  document.getElementById('copy-link').addEventListener('click', async () => {
    const rle = patternText();
    if (rle === null) return;
    const address = await linkTo(rle, speed());
    field.value = address;
    field.hidden = false;
    const what = /^x = 136, y = 60,/.test(rle) ? 'the world' : 'the marked block';
    try {
      await navigator.clipboard.writeText(address);
      say(`A link to ${what} is on the clipboard.`);
    } catch (e) {
      say(`A link to ${what} is below; the browser kept the clipboard from the page.`);
    }
  });
  field.addEventListener('focus', () => field.select());
  // Another link typed into the address changes only the fragment: the page
  // starts again for it (asking first once the world was worked).
  window.addEventListener('hashchange', () => { if (readLink(location.hash).rle !== null) location.reload(); });
}
