// The page's run controls (host/web/page.js hands them the program): the
// status line under the canvas and the notice beside it, the speed
// control, the rule box, and the population graph with its CSV download.
// What they show comes from the program (Module.lb.status, .graph, ...,
// host/web/web_host.cpp); what they set goes to it (_lb_set_speed,
// _lb_set_rule, _lb_download_population).

const GRAPH_LINE = '#8cf', GRAPH_BACK = '#000';

// `page`: { module() the program's Module, running() whether it runs,
// wake() ends the program's wait, download(blob, name), focus() gives the
// keys back to the program }. Answers what the program calls (for
// Module.lb).
export function runControls(page) {
  const statusLine = document.getElementById('status-line');
  const notice = document.getElementById('notice');
  const speed = document.getElementById('speed');
  const ruleForm = document.getElementById('rule-form');
  const rule = document.getElementById('rule');
  const ruleAnswer = document.getElementById('rule-answer');
  const graph = document.getElementById('graph');
  const graphCaption = document.getElementById('graph-caption');
  const csv = document.getElementById('population-csv');
  // The graph's canvas, as wide as the program's columns (kGraphColumns in
  // web_host.cpp); fewer columns are spread over it.
  const GRAPH_WIDTH = graph.width, GRAPH_HEIGHT = graph.height;
  const graphContext = graph.getContext('2d', { alpha: false });
  graphContext.fillStyle = GRAPH_BACK;
  graphContext.fillRect(0, 0, GRAPH_WIDTH, GRAPH_HEIGHT);
  let ruleBuffer = 0;  // the program's memory for the typed rule

  // A speed the steps do not hold (--speed 45): an option of its own.
  function speedOption(value, label) {
    const option = document.createElement('option');
    option.value = String(value);
    option.textContent = label;
    return option;
  }
  function showSpeed(value) {
    const v = String(value);
    if (speed.value === v) return;
    if (![...speed.options].some((o) => o.value === v)) {
      for (const o of [...speed.options]) if (o.dataset.own) o.remove();
      const own = speedOption(value, value <= 0 ? 'full speed' : `${value}/s`);
      own.dataset.own = '1';
      speed.append(own);
    }
    speed.value = v;
  }

  speed.addEventListener('change', () => {
    if (!page.running()) return;
    page.module()._lb_set_speed(Number(speed.value));
    page.wake();
    page.focus();
  });

  // A refusal stands until the rule is typed again.
  rule.addEventListener('input', () => {
    ruleAnswer.textContent = '';
    ruleAnswer.classList.remove('refused');
  });

  ruleForm.addEventListener('submit', (e) => {
    e.preventDefault();
    if (!page.running()) return;
    const M = page.module();
    if (!ruleBuffer) ruleBuffer = M._malloc(256);
    M.stringToUTF8(rule.value, ruleBuffer, 256);
    M._lb_set_rule(ruleBuffer);  // answered through ruleAnswer()
    page.wake();
  });

  csv.addEventListener('click', (e) => {
    e.preventDefault();
    if (page.running()) page.module()._lb_download_population();
  });

  // The graph: each column from its lowest to its highest population, on a
  // scale from 0 to the highest of all; the columns spread over the width.
  function drawGraph(heap, at, count) {
    const data = heap.subarray(at / 8, at / 8 + 4 + 2 * count);
    const [first, last, least, most] = data;
    graphContext.fillStyle = GRAPH_BACK;
    graphContext.fillRect(0, 0, GRAPH_WIDTH, GRAPH_HEIGHT);
    graph.dataset.columns = String(count);
    if (count === 0) {
      graphCaption.textContent = '';
      return;
    }
    const y = (p) => GRAPH_HEIGHT - 1 - (most > 0 ? Math.round(p * (GRAPH_HEIGHT - 1) / most) : 0);
    graphContext.fillStyle = GRAPH_LINE;
    for (let c = 0; c < count; ++c) {
      const x0 = Math.floor(c * GRAPH_WIDTH / count), x1 = Math.floor((c + 1) * GRAPH_WIDTH / count);
      const top = y(data[5 + 2 * c]), bottom = y(data[4 + 2 * c]);
      graphContext.fillRect(x0, top, x1 - x0, bottom - top + 1);
    }
    graphCaption.textContent = `generations ${first}–${last}, population ${least}–${most}`;
  }

  return {
    // The status line, the notice of the moment ("" none) and the run speed.
    status(line, said, runSpeed) {
      statusLine.textContent = line;
      notice.textContent = said;
      notice.hidden = said === '';
      showSpeed(runSpeed);
    },
    // One step of the speed control, fastest first.
    speedStep(value, label) { speed.append(speedOption(value, label)); },
    ruleAnswer(answer) {
      ruleAnswer.textContent = answer;
      ruleAnswer.classList.toggle('refused', answer !== '');
      if (answer === '') page.focus();
    },
    graph(heap, at, count) { drawGraph(heap, at, count); },
    downloadText(text, name) { page.download(new Blob([text], { type: 'text/csv' }), name); },
  };
}
