<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>ColumnFormula</name>
    <message>
        <source>d′ = z(h) − z(f): sensitivity</source>
        <translation>d′ = z(h) − z(f)：感度</translation>
    </message>
    <message>
        <source>c = −(z(h) + z(f)) / 2: criterion from the midpoint</source>
        <translation>c = −(z(h) + z(f)) / 2：中点からの判断基準</translation>
    </message>
    <message>
        <source>Lambda = −z(f): criterion from the noise mean</source>
        <translation>λ = −z(f)：ノイズ分布の平均からの判断基準</translation>
    </message>
    <message>
        <source>ln β = (z(f)² − z(h)²) / 2: bias as a log likelihood ratio</source>
        <translation>ln β = (z(f)² − z(h)²) / 2：対数尤度比としての反応バイアス</translation>
    </message>
    <message>
        <source>β = exp(ln β)</source>
        <translation>β = exp(ln β)</translation>
    </message>
    <message>
        <source>A′: nonparametric sensitivity</source>
        <translation>A′：ノンパラメトリックな感度</translation>
    </message>
    <message>
        <source>B″: nonparametric bias</source>
        <translation>B″：ノンパラメトリックな反応バイアス</translation>
    </message>
    <message>
        <source>hit rate: hits / signal trials</source>
        <translation>ヒット率：ヒット数 / 信号試行数</translation>
    </message>
    <message>
        <source>false-alarm rate: false alarms / noise trials</source>
        <translation>フォールスアラーム率：フォールスアラーム数 / ノイズ試行数</translation>
    </message>
    <message>
        <source>standard error by the delta method</source>
        <translation>デルタ法による標準誤差</translation>
    </message>
    <message>
        <source>hit rate, log-linear: (hits + 0.5) / (signal trials + 1)</source>
        <translation>ヒット率（対数線形補正）：(ヒット数 + 0.5) / (信号試行数 + 1)</translation>
    </message>
    <message>
        <source>false-alarm rate, log-linear: (false alarms + 0.5) / (noise trials + 1)</source>
        <translation>フォールスアラーム率（対数線形補正）：(フォールスアラーム数 + 0.5) / (ノイズ試行数 + 1)</translation>
    </message>
    <message>
        <source>hit rate: hits / signal trials, with 0 moved to 0.5/n and 1 to (n − 0.5)/n, n the signal trials</source>
        <translation>ヒット率：ヒット数 / 信号試行数。0 は 0.5/n に、1 は (n − 0.5)/n に置き換える（n は信号試行数）</translation>
    </message>
    <message>
        <source>false-alarm rate: false alarms / noise trials, with 0 moved to 0.5/n and 1 to (n − 0.5)/n, n the noise trials</source>
        <translation>フォールスアラーム率：フォールスアラーム数 / ノイズ試行数。0 は 0.5/n に、1 は (n − 0.5)/n に置き換える（n はノイズ試行数）</translation>
    </message>
</context>
<context>
    <name>ColumnTitle</name>
    <message>
        <source>Participant</source>
        <translation>参加者</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>群</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>ヒット</translation>
    </message>
    <message>
        <source>Misses</source>
        <translation>ミス</translation>
    </message>
    <message>
        <source>False alarms</source>
        <translation>フォールスアラーム</translation>
    </message>
    <message>
        <source>Correct rejections</source>
        <translation>正棄却</translation>
    </message>
    <message>
        <source>h (counts)</source>
        <translation>h（度数から）</translation>
    </message>
    <message>
        <source>f (counts)</source>
        <translation>f（度数から）</translation>
    </message>
    <message>
        <source>Lambda</source>
        <translation>ラムダ</translation>
    </message>
    <message>
        <source>Correction</source>
        <translation>補正</translation>
    </message>
    <message>
        <source>Error code</source>
        <translation>エラーコード</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>指標</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>中央値</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>検定</translation>
    </message>
    <message>
        <source>Level A</source>
        <translation>水準 A</translation>
    </message>
    <message>
        <source>Level B</source>
        <translation>水準 B</translation>
    </message>
    <message>
        <source>Statistic</source>
        <translation>統計量</translation>
    </message>
    <message>
        <source>df (effect)</source>
        <translation>自由度（効果）</translation>
    </message>
    <message>
        <source>df (error)</source>
        <translation>自由度（誤差）</translation>
    </message>
    <message>
        <source>p (Holm)</source>
        <translation>p（ホルム法）</translation>
    </message>
    <message>
        <source>p (Greenhouse-Geisser)</source>
        <translation>p（グリーンハウス・ガイザー）</translation>
    </message>
    <message>
        <source>p (Huynh-Feldt)</source>
        <translation>p（ホイン・フェルト）</translation>
    </message>
    <message>
        <source>Estimate</source>
        <translation>推定値</translation>
    </message>
    <message>
        <source>Effect size</source>
        <translation>効果量</translation>
    </message>
    <message>
        <source>ε (Greenhouse-Geisser)</source>
        <translation>ε（グリーンハウス・ガイザー）</translation>
    </message>
    <message>
        <source>ε (Huynh-Feldt)</source>
        <translation>ε（ホイン・フェルト）</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方法</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>注記</translation>
    </message>
    <message>
        <source>Term</source>
        <translation>項</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>モデル</translation>
    </message>
    <message>
        <source>Log likelihood</source>
        <translation>対数尤度</translation>
    </message>
    <message>
        <source>zROC slope (1/σ)</source>
        <translation>zROC の傾き（1/σ）</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状態</translation>
    </message>
    <message>
        <source>Meta-d′</source>
        <translation>メタ d′</translation>
    </message>
    <message>
        <source>M-ratio</source>
        <translation>M 比</translation>
    </message>
    <message>
        <source>M-diff</source>
        <translation>M 差</translation>
    </message>
    <message>
        <source>Criterion</source>
        <translation>基準</translation>
    </message>
    <message>
        <source>Hit rate</source>
        <translation>ヒット率</translation>
    </message>
    <message>
        <source>False-alarm rate</source>
        <translation>フォールスアラーム率</translation>
    </message>
    <message>
        <source>zROC slope</source>
        <translation>zROC の傾き</translation>
    </message>
    <message>
        <source>zROC intercept</source>
        <translation>zROC の切片</translation>
    </message>
    <message>
        <source>zROC points</source>
        <translation>zROC の点の数</translation>
    </message>
    <message>
        <source>Paired t test</source>
        <translation>対応のある t 検定</translation>
    </message>
    <message>
        <source>Wilcoxon signed-rank test</source>
        <translation>ウィルコクソンの符号付順位検定</translation>
    </message>
    <message>
        <source>Repeated-measures ANOVA</source>
        <translation>反復測定分散分析</translation>
    </message>
    <message>
        <source>Friedman test</source>
        <translation>フリードマン検定</translation>
    </message>
    <message>
        <source>Pairwise paired t tests</source>
        <translation>対ごとの対応のある t 検定</translation>
    </message>
    <message>
        <source>Pairwise Wilcoxon tests</source>
        <translation>対ごとのウィルコクソン検定</translation>
    </message>
    <message>
        <source>Games-Howell test</source>
        <translation>ゲームス・ハウエル検定</translation>
    </message>
    <message>
        <source>Welch t test</source>
        <translation>ウェルチの t 検定</translation>
    </message>
    <message>
        <source>Mann-Whitney test</source>
        <translation>マン・ホイットニー検定</translation>
    </message>
    <message>
        <source>Welch ANOVA</source>
        <translation>ウェルチの分散分析</translation>
    </message>
    <message>
        <source>Kruskal-Wallis test</source>
        <translation>クラスカル・ウォリス検定</translation>
    </message>
    <message>
        <source>Chi-square of each participant</source>
        <translation>参加者ごとのカイ二乗</translation>
    </message>
    <message>
        <source>Split-plot ANOVA</source>
        <translation>分割プロット分散分析</translation>
    </message>
    <message>
        <source>Mauchly&apos;s test of sphericity</source>
        <translation>モークリーの球面性検定</translation>
    </message>
    <message>
        <source>%1 CI low</source>
        <translation>%1 信頼区間下限</translation>
    </message>
    <message>
        <source>%1 CI high</source>
        <translation>%1 信頼区間上限</translation>
    </message>
    <message>
        <source>%1 CI low, within</source>
        <translation>%1 信頼区間下限（参加者内）</translation>
    </message>
    <message>
        <source>%1 CI high, within</source>
        <translation>%1 信頼区間上限（参加者内）</translation>
    </message>
    <message>
        <source>%1: %2 CI low</source>
        <translation>%1：%2 信頼区間下限</translation>
    </message>
    <message>
        <source>%1: %2 CI high</source>
        <translation>%1：%2 信頼区間上限</translation>
    </message>
    <message>
        <source>SE of %1</source>
        <translation>%1 の標準誤差</translation>
    </message>
    <message>
        <source>Equal variance</source>
        <translation>等分散</translation>
    </message>
    <message>
        <source>Unequal variance</source>
        <translation>不等分散</translation>
    </message>
    <message>
        <source>Dual process</source>
        <translation>二過程</translation>
    </message>
    <message>
        <source>Fitted</source>
        <translation>推定済み</translation>
    </message>
    <message>
        <source>Rₒ at 0</source>
        <translation>Rₒ が 0</translation>
    </message>
    <message>
        <source>Surest level by recollection alone</source>
        <translation>最も確かな段階は回想のみ</translation>
    </message>
    <message>
        <source>No finite estimates</source>
        <translation>有限の推定値なし</translation>
    </message>
    <message>
        <source>Too few levels</source>
        <translation>段階が少なすぎる</translation>
    </message>
    <message>
        <source>Every trial at one level</source>
        <translation>全試行が一つの段階</translation>
    </message>
    <message>
        <source>Odd number of levels</source>
        <translation>段階数が奇数</translation>
    </message>
    <message>
        <source>Yes/no rate of 0 or 1</source>
        <translation>はい／いいえの率が 0 か 1</translation>
    </message>
    <message>
        <source>d′ of 0</source>
        <translation>d′ が 0</translation>
    </message>
    <message>
        <source>One confidence level on each side</source>
        <translation>両側とも確信度が一段階</translation>
    </message>
    <message>
        <source>No finite estimate</source>
        <translation>有限の推定値なし</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>half a trial</source>
        <translation>半試行</translation>
    </message>
    <message>
        <source>log-linear</source>
        <translation>対数線形</translation>
    </message>
    <message>
        <source>exact</source>
        <translation>正確法</translation>
    </message>
    <message>
        <source>normal approximation, tie and continuity corrected</source>
        <translation>正規近似（同順位と連続性の補正つき）</translation>
    </message>
</context>
<context>
    <name>Figure</name>
    <message>
        <source>Lambda</source>
        <translation>ラムダ</translation>
    </message>
    <message>
        <source>hit rate h</source>
        <translation>ヒット率 h</translation>
    </message>
    <message>
        <source>false-alarm rate f</source>
        <translation>誤警報率 f</translation>
    </message>
    <message>
        <source>ROC space</source>
        <translation>ROC 空間</translation>
    </message>
    <message>
        <source>Hit rate (h)</source>
        <translation>ヒット率 (h)</translation>
    </message>
    <message>
        <source>False-alarm rate (f)</source>
        <translation>誤警報率 (f)</translation>
    </message>
    <message>
        <source>%1 by condition</source>
        <translation>条件別の %1</translation>
    </message>
    <message>
        <source>paired t(%1) = %2, %3, dz = %4</source>
        <translation>対応のある t(%1) = %2, %3, dz = %4</translation>
    </message>
    <message>
        <source>F(%1, %2) = %3, %4, Greenhouse-Geisser ε = %5</source>
        <translation>F(%1, %2) = %3, %4, グリーンハウス・ガイザーの ε = %5</translation>
    </message>
    <message>
        <source>paired t not defined</source>
        <translation>対応のある t 検定は定義されません</translation>
    </message>
    <message>
        <source>repeated-measures ANOVA not defined</source>
        <translation>反復測定分散分析は定義されません</translation>
    </message>
    <message>
        <source> (%1 participants with every condition)</source>
        <translation>（全条件のそろった参加者 %1 名）</translation>
    </message>
    <message>
        <source>condition: F(%1, %2) = %3, %4; group × condition: F(%5, %6) = %7, %8</source>
        <translation>条件: F(%1, %2) = %3, %4; 群 × 条件: F(%5, %6) = %7, %8</translation>
    </message>
    <message>
        <source>condition: F(%1, %2) = %3, %4; group × condition: F(%5, %6) = %7, %8; Greenhouse-Geisser ε = %9</source>
        <translation>条件: F(%1, %2) = %3, %4; 群 × 条件: F(%5, %6) = %7, %8; グリーンハウス・ガイザーの ε = %9</translation>
    </message>
    <message>
        <source>split-plot ANOVA not defined</source>
        <translation>分割プロット分散分析は定義されません</translation>
    </message>
    <message>
        <source> (%1 participants with a group and every condition)</source>
        <translation>（群と全条件のそろった参加者 %1 名）</translation>
    </message>
    <message>
        <source>within-participant interval (of the participants with every condition)</source>
        <translation>参加者内区間（全条件のそろった参加者）</translation>
    </message>
    <message>
        <source>interval</source>
        <translation>区間</translation>
    </message>
    <message>
        <source>mean</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>each participant</source>
        <translation>各参加者</translation>
    </message>
    <message>
        <source>Black: each condition&apos;s %1 with its %2 %3; %4</source>
        <translation>黒: 各条件の%1と %2 %3; %4</translation>
    </message>
    <message>
        <source>grey: %1</source>
        <translation>灰色: %1</translation>
    </message>
    <message>
        <source>the %1 participants&apos; own values are not drawn</source>
        <translation>参加者 %1 名の個々の値は描いていません</translation>
    </message>
    <message>
        <source>%1 by condition, probit mixed model</source>
        <translation>条件別の %1（プロビット混合モデル）</translation>
    </message>
    <message>
        <source>equal across conditions: χ²(%1) = %2, %3</source>
        <translation>条件間で等しい: χ²(%1) = %2, %3</translation>
    </message>
    <message>
        <source>Wald interval</source>
        <translation>ワルド区間</translation>
    </message>
    <message>
        <source>each participant&apos;s own estimate, shrunk by the model</source>
        <translation>モデルで縮小推定した各参加者の値</translation>
    </message>
    <message>
        <source>%1, session 1 − session 2</source>
        <translation>%1、セッション 1 − セッション 2</translation>
    </message>
    <message>
        <source>%1, session 1 − session 2 by %2</source>
        <translation>%2ごとの %1、セッション 1 − セッション 2</translation>
    </message>
    <message>
        <source>difference in %1</source>
        <translation>%1 の差</translation>
    </message>
    <message>
        <source>%1 with its %2 interval</source>
        <translation>%1（%2 区間付き）</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>%1 行目</translation>
    </message>
    <message>
        <source>no difference</source>
        <translation>差なし</translation>
    </message>
    <message>
        <source>error: %1</source>
        <translation>エラー: %1</translation>
    </message>
    <message>
        <source>ROC by condition, confidence ratings</source>
        <translation>条件別の ROC（確信度評定）</translation>
    </message>
    <message>
        <source>points: each criterion&apos;s rates averaged over the participants; curves: each model fitted to the condition&apos;s pooled counts</source>
        <translation>点: 各判断基準の率の参加者平均; 曲線: 条件ごとに合算した度数に当てはめた各モデル</translation>
    </message>
    <message>
        <source>average over participants</source>
        <translation>参加者平均</translation>
    </message>
    <message>
        <source>hit rate</source>
        <translation>ヒット率</translation>
    </message>
    <message>
        <source>false-alarm rate</source>
        <translation>誤警報率</translation>
    </message>
    <message>
        <source>equal variance</source>
        <translation>等分散モデル</translation>
    </message>
    <message>
        <source>unequal variance</source>
        <translation>不等分散モデル</translation>
    </message>
    <message>
        <source>dual process</source>
        <translation>二過程モデル</translation>
    </message>
    <message>
        <source>F(%1, %2) = %3, %4</source>
        <translation>F(%1, %2) = %3, %4</translation>
    </message>
</context>
<context>
    <name>Problems</name>
    <message>
        <source>“%1”</source>
        <translation>「%1」</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>semicolon</source>
        <translation>セミコロン</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>タブ</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>カンマ</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 または %2</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>が空です</translation>
    </message>
    <message>
        <source>holds the missing value %1</source>
        <translation>が欠損値 %1 です</translation>
    </message>
    <message>
        <source>the file could not be read</source>
        <translation>ファイルを読み込めませんでした</translation>
    </message>
    <message>
        <source>the file could not be read: %1</source>
        <translation>ファイルを読み込めませんでした: %1</translation>
    </message>
    <message>
        <source>a carriage return outside quotes</source>
        <translation>引用符の外に復帰文字 (CR) があります</translation>
    </message>
    <message>
        <source>a quoted field is not closed</source>
        <translation>引用符で始まるフィールドが閉じていません</translation>
    </message>
    <message>
        <source>text after the closing quote of a field</source>
        <translation>フィールドの閉じ引用符の後に文字があります</translation>
    </message>
    <message>
        <source>a quote inside a field that is not quoted</source>
        <translation>引用符で囲まれていないフィールドの中に引用符があります</translation>
    </message>
    <message>
        <source>the row is longer than %1 bytes</source>
        <translation>行が %1 バイトより長くなっています</translation>
    </message>
    <message>
        <source>the row has more than %1 fields</source>
        <translation>行のフィールドが %1 個を超えています</translation>
    </message>
    <message>
        <source>the table is empty: it has no header row</source>
        <translation>表が空です。見出し行がありません</translation>
    </message>
    <message>
        <source>the file is UTF-16 text; save it as UTF-8 (in a spreadsheet: CSV UTF-8)</source>
        <translation>ファイルは UTF-16 のテキストです。UTF-8 で保存してください（表計算ソフトでは「CSV UTF-8」）</translation>
    </message>
    <message>
        <source>no column named %1; the header seems to be separated by %2: choose it under Separator</source>
        <translation>%1 という列がありません。見出し行は%2区切りのようです。「区切り文字」で選んでください</translation>
    </message>
    <message>
        <source>no column named %1; the header has the columns %2</source>
        <translation>%1 という列がありません。見出し行の列は %2 です</translation>
    </message>
    <message>
        <source>the column %1 appears twice</source>
        <translation>列 %1 が 2 回現れます</translation>
    </message>
    <message>
        <source>the column %1 has the name of a result column</source>
        <translation>列 %1 は結果の列と同じ名前です</translation>
    </message>
    <message>
        <source>the row has %1 fields, the header %2</source>
        <translation>行のフィールドは %1 個ですが、見出し行は %2 個です</translation>
    </message>
    <message>
        <source>the rows to keep name %1, which is not a column</source>
        <translation>残す行の条件に指定した %1 は列ではありません</translation>
    </message>
    <message>
        <source>session %1 has neither counts nor rates</source>
        <translation>セッション %1 には度数も率もありません</translation>
    </message>
    <message>
        <source>session %1 is given both as counts and as rates (%2); keep the columns of one</source>
        <translation>セッション %1 が度数と率の両方で与えられています（%2）。どちらか一方の列だけを残してください</translation>
    </message>
    <message>
        <source>the column %1 has no column %2 beside it</source>
        <translation>列 %1 に対応する列 %2 がありません</translation>
    </message>
    <message>
        <source>the column %1 chosen as %2 is not in the table</source>
        <translation>%2 に選んだ列 %1 は表にありません</translation>
    </message>
    <message>
        <source>two columns could be the %1: %2 and %3; choose one under Columns</source>
        <translation>%1 にあたる列が 2 つあります: %2 と %3。「列」でどちらかを選んでください</translation>
    </message>
    <message>
        <source>a table of this kind needs %1; not found: %2; choose the columns under Columns</source>
        <translation>この形式の表には %1 が必要です。見つからないもの: %2。「列」で選んでください</translation>
    </message>
    <message>
        <source>column %1: %2 is not a value it takes (%3 for yes, %4 for no); set the words under Values and rows</source>
        <translation>列 %1: %2 は受け付ける値ではありません（「はい」は %3、「いいえ」は %4）。「値と行」で値を設定してください</translation>
    </message>
    <message>
        <source>column %1 %2: a trial without a response; choose what to do with it under No response</source>
        <translation>列 %1 %2。反応のない試行です。「無反応」で扱いを選んでください</translation>
    </message>
    <message>
        <source>column %1 %2: a trial without a stimulus</source>
        <translation>列 %1 %2。刺激のない試行です</translation>
    </message>
    <message>
        <source>column %1 is empty: a trial of no participant</source>
        <translation>列 %1 が空です。参加者のない試行です</translation>
    </message>
    <message>
        <source>participant %1 in condition %2 has a second row (the first is on line %3)</source>
        <translation>条件 %2 の参加者 %1 に 2 つ目の行があります（最初の行は %3 行目）</translation>
    </message>
    <message>
        <source>participant %1 has a second row (the first is on line %2)</source>
        <translation>参加者 %1 に 2 つ目の行があります（最初の行は %2 行目）</translation>
    </message>
    <message>
        <source>participant %1 is in group %2 here but was in %3 on line %4</source>
        <translation>参加者 %1 はここでは群 %2 ですが、%4 行目では %3 でした</translation>
    </message>
    <message>
        <source>the group column %1 holds the participants; a group is what participants share</source>
        <translation>群の列 %1 には参加者が入っています。群は参加者が共有するものです</translation>
    </message>
    <message>
        <source>column %1, chosen as %2, has %3 different values in %4 rows: was it chosen by mistake?</source>
        <translation>%2 に選んだ列 %1 は %4 行に %3 種類の値があります。選び間違いではありませんか</translation>
    </message>
    <message>
        <source>column %1, chosen as %2, has more than %3 different values: was it chosen by mistake?</source>
        <translation>%2 に選んだ列 %1 は %3 種類を超える値があります。選び間違いではありませんか</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
    <message>
        <source>out of memory: the table is too large to be held</source>
        <translation>メモリが足りません。表が大きすぎて保持できません</translation>
    </message>
    <message>
        <source>the table could not be analysed: %1</source>
        <translation>表を分析できませんでした: %1</translation>
    </message>
    <message>
        <source>the number of hits</source>
        <translation>ヒット数</translation>
    </message>
    <message>
        <source>the number of signal trials</source>
        <translation>信号試行数</translation>
    </message>
    <message>
        <source>the number of false alarms</source>
        <translation>フォールスアラーム数</translation>
    </message>
    <message>
        <source>the number of noise trials</source>
        <translation>ノイズ試行数</translation>
    </message>
    <message>
        <source>the number of misses</source>
        <translation>ミス数</translation>
    </message>
    <message>
        <source>the number of correct rejections</source>
        <translation>正棄却数</translation>
    </message>
    <message>
        <source>the hit rate</source>
        <translation>ヒット率</translation>
    </message>
    <message>
        <source>the false-alarm rate</source>
        <translation>フォールスアラーム率</translation>
    </message>
    <message>
        <source>the confidence level</source>
        <translation>信頼水準</translation>
    </message>
    <message>
        <source>the number of digits</source>
        <translation>桁数</translation>
    </message>
    <message>
        <source>%1 of session %2</source>
        <translation>セッション %2 の%1</translation>
    </message>
    <message>
        <source>%1 is empty</source>
        <translation>%1が空です</translation>
    </message>
    <message>
        <source>%1, %2, is a missing value</source>
        <translation>%1（%2）は欠損値です</translation>
    </message>
    <message>
        <source>%1, %2, is not a count (a whole number from 0)</source>
        <translation>%1（%2）は度数（0 以上の整数）ではありません</translation>
    </message>
    <message>
        <source>%1 is larger than 2^62</source>
        <translation>%1が 2^62 を超えています</translation>
    </message>
    <message>
        <source>%1 is 0; the rates need at least one trial of each kind</source>
        <translation>%1が 0 です。率には各種類 1 試行以上が必要です</translation>
    </message>
    <message>
        <source>more hits than signal trials</source>
        <translation>ヒット数が信号試行数より多くなっています</translation>
    </message>
    <message>
        <source>more false alarms than noise trials</source>
        <translation>フォールスアラーム数がノイズ試行数より多くなっています</translation>
    </message>
    <message>
        <source>%1, %2, is not a number</source>
        <translation>%1（%2）は数値ではありません</translation>
    </message>
    <message>
        <source>%1, %2, has the other decimal mark; choose it under Decimal mark</source>
        <translation>%1（%2）は別の小数点記号を使っています。「小数点」で選んでください</translation>
    </message>
    <message>
        <source>%1, %2, is above 0 but too small to be held</source>
        <translation>%1（%2）は 0 より大きいものの、小さすぎて保持できません</translation>
    </message>
    <message>
        <source>%1, %2, is not a number from 0 to 1</source>
        <translation>%1（%2）は 0 から 1 の数値ではありません</translation>
    </message>
    <message>
        <source>the confidence level must lie between 0 and 1</source>
        <translation>信頼水準は 0 と 1 の間でなければなりません</translation>
    </message>
    <message>
        <source>the digits must be a whole number from 2 to 21</source>
        <translation>桁数は 2 から 21 の整数でなければなりません</translation>
    </message>
    <message>
        <source>%1 is %2 and has no normal deviate; a correction (under Correction) gives the indices that need it</source>
        <translation>%1が %2 のため正規偏差がありません。「補正」で補正を選ぶと、それが必要な指標が求まります</translation>
    </message>
    <message>
        <source>%1 is too large to be held and is left empty</source>
        <translation>%1は大きすぎて保持できないため空欄にしました</translation>
    </message>
    <message>
        <source>%1 is undefined and is left empty</source>
        <translation>%1は定義されないため空欄にしました</translation>
    </message>
    <message>
        <source>; </source>
        <translation>。</translation>
    </message>
    <message>
        <source>The table has no rows after its header.</source>
        <translation>表には見出し行のあとに行がありません。</translation>
    </message>
    <message>
        <source>No rows are left after the rows to keep.</source>
        <translation>残す行の条件で残る行がありません。</translation>
    </message>
    <message>
        <source>No cells: every row was set aside or left out.</source>
        <translation>セルがありません。すべての行が除外されたか省かれました。</translation>
    </message>
    <message>
        <source>participant %1 (from line %2)</source>
        <translation>参加者 %1（%2 行目から）</translation>
    </message>
    <message>
        <source>participant %1 in condition %2 (from line %3)</source>
        <translation>条件 %2 の参加者 %1（%3 行目から）</translation>
    </message>
    <message>
        <source>, column %1</source>
        <translation>、列 %1</translation>
    </message>
    <message>
        <source>%1%2: %3</source>
        <translation>%1%2: %3</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>%1 行目</translation>
    </message>
    <message>
        <source>Line %1 (%2)</source>
        <translation>%1 行目（%2）</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>cannot tell whether the table holds trials or counts: choose the columns under Columns (the header has %1)</source>
        <translation>表が試行か度数か判定できません。「列」で役割の列を選んでください（見出し行の列: %1）</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>空</translation>
    </message>
    <message>
        <source>the order of levels names %1, which is not a level of %2</source>
        <translation>水準の順序に %1 がありますが、%2の水準ではありません</translation>
    </message>
    <message>
        <source>the order of levels leaves out %1, a level of %2: name every level once</source>
        <translation>水準の順序に %2の水準 %1 がありません。すべての水準を 1 回ずつ挙げてください</translation>
    </message>
    <message>
        <source>column %1 %2: a trial of no item</source>
        <translation>列 %1 %2。項目のない試行です</translation>
    </message>
    <message>
        <source>participant %1 in condition %2 has a second row for item %3 (the first is on line %4)</source>
        <translation>条件 %2 の参加者 %1 に項目 %3 の 2 つ目の行があります（最初の行は %4 行目）</translation>
    </message>
    <message>
        <source>participant %1 has a second row for item %2 (the first is on line %3)</source>
        <translation>参加者 %1 に項目 %2 の 2 つ目の行があります（最初の行は %3 行目）</translation>
    </message>
    <message>
        <source>column %1 %2: a trial without a rating</source>
        <translation>列 %1 %2。評定のない試行です</translation>
    </message>
    <message>
        <source>column %1 holds %2, not a number: give the order of the ratings</source>
        <translation>列 %1 の値 %2 は数値ではありません。評定の順序を指定してください</translation>
    </message>
    <message>
        <source>column %1 holds %2, which the order of the ratings does not list</source>
        <translation>列 %1 の値 %2 は評定の順序にありません</translation>
    </message>
    <message>
        <source>no column named %1 for a rating&apos;s counts</source>
        <translation>評定の度数の列 %1 がありません</translation>
    </message>
    <message>
        <source>column %1 has more than %2 different ratings: was it chosen by mistake?</source>
        <translation>列 %1 の評定は %2 種類を超えています。列の選び違いではありませんか</translation>
    </message>
    <message>
        <source>There are no trials to analyse.</source>
        <translation>分析する試行がありません。</translation>
    </message>
    <message>
        <source>No ratings were read.</source>
        <translation>評定が読み取れませんでした。</translation>
    </message>
    <message>
        <source>%1 is not an analysis: it is not JSON (%2)</source>
        <translation>%1 は分析ファイルではありません: JSON ではありません (%2)</translation>
    </message>
    <message>
        <source>%1 is not an analysis saved by sdtstudy</source>
        <translation>%1 は sdtstudy が保存した分析ではありません</translation>
    </message>
    <message>
        <source>%1 is an analysis of version %2, which this sdtstudy does not know; a newer sdtstudy opens it</source>
        <translation>%1 はこの sdtstudy が知らない版 %2 の分析です。新しい sdtstudy で開けます</translation>
    </message>
    <message>
        <source>%1 names no table: it has neither &quot;table&quot; nor &quot;pasted&quot;</source>
        <translation>%1 は表を指定していません: &quot;table&quot; も &quot;pasted&quot; もありません</translation>
    </message>
    <message>
        <source>%1 cannot be opened: its &quot;%2&quot; is %3, which sdtstudy does not know</source>
        <translation>%1 を開けません: &quot;%2&quot; の値 %3 を sdtstudy は知りません</translation>
    </message>
    <message>
        <source>a rating level&apos;s counts</source>
        <translation>評定の段階の度数</translation>
    </message>
    <message>
        <source>column %1 is chosen for two rating levels&apos; counts; each level&apos;s counts are a column of their own</source>
        <translation>列 %1 が二つの評定段階の度数に選ばれています。段階ごとに別の列が要ります</translation>
    </message>
    <message>
        <source>column %1 is chosen both as %2 and as %3; each is a column of its own</source>
        <translation>列 %1 が %2 と %3 の両方に選ばれています。それぞれ別の列が要ります</translation>
    </message>
    <message>
        <source>%1 trial without a response or stimulus was left out.</source>
        <translation>反応または刺激のない %1 試行を省きました。</translation>
    </message>
    <message>
        <source>%1 trials without a response or stimulus were left out.</source>
        <translation>反応または刺激のない %1 試行を省きました。</translation>
    </message>
    <message>
        <source>%1 trial without a rating or stimulus was left out.</source>
        <translation>評定または刺激のない %1 試行を省きました。</translation>
    </message>
    <message>
        <source>%1 trials without a rating or stimulus were left out.</source>
        <translation>評定または刺激のない %1 試行を省きました。</translation>
    </message>
    <message>
        <source>%1 trial without a response was counted as no.</source>
        <translation>反応のない %1 試行を「いいえ」と数えました。</translation>
    </message>
    <message>
        <source>%1 trials without a response were counted as no.</source>
        <translation>反応のない %1 試行を「いいえ」と数えました。</translation>
    </message>
    <message>
        <source>%1 row left out by the rows to keep, as column %2 held no number to compare (first on line %3: %4)</source>
        <translation>列 %2 に比べる数値がないため、残す行の条件で %1 行を省きました（最初は %3 行目: %4）</translation>
    </message>
    <message>
        <source>%1 rows left out by the rows to keep, as column %2 held no number to compare (first on line %3: %4)</source>
        <translation>列 %2 に比べる数値がないため、残す行の条件で %1 行を省きました（最初は %3 行目: %4）</translation>
    </message>
    <message>
        <source>%1 cannot be opened: it gives &quot;%2&quot; twice</source>
        <translation>%1 を開けません: &quot;%2&quot; が二度書かれています</translation>
    </message>
    <message>
        <source>%1 cannot be opened: it is not a file (a folder, a device or a FIFO)</source>
        <translation>%1 を開けません: ファイルではありません (フォルダ、デバイスまたは FIFO です)</translation>
    </message>
    <message>
        <source>%1 cannot be opened: it is larger than %2 MB, which no analysis is</source>
        <translation>%1 を開けません: %2 MB を超えており、分析ファイルにしては大きすぎます</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 を開けませんでした: %2</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>missing_value</source>
        <translation>欠損値</translation>
    </message>
    <message>
        <source>not_a_count</source>
        <translation>度数でない</translation>
    </message>
    <message>
        <source>count_too_large</source>
        <translation>度数が大きすぎる</translation>
    </message>
    <message>
        <source>no_trials</source>
        <translation>試行なし</translation>
    </message>
    <message>
        <source>hits_exceed_trials</source>
        <translation>ヒットが信号試行より多い</translation>
    </message>
    <message>
        <source>false_alarms_exceed_trials</source>
        <translation>誤警報がノイズ試行より多い</translation>
    </message>
    <message>
        <source>not_a_number</source>
        <translation>数でない</translation>
    </message>
    <message>
        <source>wrong_decimal_separator</source>
        <translation>小数点の違い</translation>
    </message>
    <message>
        <source>too_small</source>
        <translation>小さすぎる</translation>
    </message>
    <message>
        <source>rate_out_of_range</source>
        <translation>率が範囲外</translation>
    </message>
    <message>
        <source>level_out_of_range</source>
        <translation>水準が範囲外</translation>
    </message>
    <message>
        <source>digits_out_of_range</source>
        <translation>桁数が範囲外</translation>
    </message>
    <message>
        <source>rate_at_bound</source>
        <translation>率が 0 か 1</translation>
    </message>
    <message>
        <source>out_of_range</source>
        <translation>範囲外</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>未定義</translation>
    </message>
    <message>
        <source>Log-linear under Correction keeps them</source>
        <translation>「補正」で対数線形を選ぶと含められます</translation>
    </message>
    <message>
        <source>Rating order gives the whole scale, levels no trial used included</source>
        <translation>「評定の順序」を指定すると、どの試行も使わなかった段階も含めた尺度全体になります</translation>
    </message>
    <message>
        <source>sdtreport group --pairwise computes them (File &gt; Copy Command gives its command)</source>
        <translation>sdtreport group --pairwise で計算できます (ファイル ▸ コマンドをコピー でそのコマンドが得られます)</translation>
    </message>
    <message>
        <source>a simpler choice of Random effects may suit them</source>
        <translation>「変量効果」でより単純なものを選ぶとよいかもしれません</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 〜 %2</translation>
    </message>
    <message>
        <source>%1% interval %2</source>
        <translation>%1% 信頼区間 %2</translation>
    </message>
    <message>
        <source>%1% interval</source>
        <translation>%1% 信頼区間</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>… ほか %1 件</translation>
    </message>
    <message>
        <source>(empty)</source>
        <translation>（空）</translation>
    </message>
    <message>
        <source>all</source>
        <translation>全体</translation>
    </message>
    <message>
        <source>%1 condition</source>
        <translation>%1 条件</translation>
    </message>
    <message>
        <source>%1 conditions</source>
        <translation>%1 条件</translation>
    </message>
    <message>
        <source>%1 participant</source>
        <translation>参加者 %1 名</translation>
    </message>
    <message>
        <source>%1 participants</source>
        <translation>参加者 %1 名</translation>
    </message>
    <message>
        <source>%1 cell</source>
        <translation>%1 セル</translation>
    </message>
    <message>
        <source>%1 cells</source>
        <translation>%1 セル</translation>
    </message>
    <message>
        <source>chi-square</source>
        <translation>χ²</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>SE</source>
        <translation>SE</translation>
    </message>
    <message>
        <source>Group analysis of %1 participants in %2</source>
        <translation>群分析: 参加者 %1 名、%2</translation>
    </message>
    <message>
        <source>, groups %1</source>
        <translation>、群 %1</translation>
    </message>
    <message>
        <source>%1 without a group</source>
        <translation>群なし %1 名</translation>
    </message>
    <message>
        <source>Correction: %1    Confidence level: %2</source>
        <translation>補正: %1    信頼水準: %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>half</source>
        <translation>0 と 1 のときのみ半試行</translation>
    </message>
    <message>
        <source>loglinear</source>
        <translation>対数線形</translation>
    </message>
    <message>
        <source>Cells: %1 of %2 complete</source>
        <translation>セル: %2 のうち %1 が完全</translation>
    </message>
    <message>
        <source>; incomplete: %1</source>
        <translation>; 不完全: %1</translation>
    </message>
    <message>
        <source>Rates of 0 or 1: %1 left out of d&apos; and c where they occur (%2): %3. They are likely the best performers, so the exclusion is not random; %4.</source>
        <translation>0 または 1 の率: %1 を、その率が生じた d&apos; と c から除きました (%2): %3。成績の最も良い参加者である可能性が高く、除外は無作為ではありません。%4。</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>要約</translation>
    </message>
    <message>
        <source>n</source>
        <translation>n</translation>
    </message>
    <message>
        <source>mean</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>median</source>
        <translation>中央値</translation>
    </message>
    <message>
        <source>within participants</source>
        <translation>参加者内</translation>
    </message>
    <message>
        <source>Within participants: %1 with every condition</source>
        <translation>参加者内: 全条件のそろった %1 名</translation>
    </message>
    <message>
        <source>; left out: %1</source>
        <translation>; 除外: %1</translation>
    </message>
    <message>
        <source>Pairwise %1, Holm-adjusted:</source>
        <translation>対比較の%1 (ホルム法で調整):</translation>
    </message>
    <message>
        <source>Pairwise paired t and Wilcoxon tests: not computed for %1 conditions (%2 pairs); %3</source>
        <translation>対比較の対応のある t 検定とウィルコクソン検定: %1 条件 (%2 対) では計算していません; %3</translation>
    </message>
    <message>
        <source>Groups by conditions (split-plot ANOVA, type 3 sums of squares): %1 with a group and every condition</source>
        <translation>群 × 条件 (分割プロット分散分析、タイプ 3 平方和): 群と全条件のそろった %1 名</translation>
    </message>
    <message>
        <source>Conditions within each group, Holm-adjusted across the groups:</source>
        <translation>各群内の条件 (群の間でホルム法で調整):</translation>
    </message>
    <message>
        <source>Between groups</source>
        <translation>群間</translation>
    </message>
    <message>
        <source>, in each condition</source>
        <translation>、条件ごと</translation>
    </message>
    <message>
        <source> (Welch tests Holm-adjusted across conditions)</source>
        <translation> (ウェルチ検定は条件の間でホルム法で調整)</translation>
    </message>
    <message>
        <source>; left out, without a group: %1</source>
        <translation>; 群がないため除外: %1</translation>
    </message>
    <message>
        <source>Games-Howell: not computed for %1 groups (%2 pairs in each condition); %3</source>
        <translation>ゲームス・ハウエル法: %1 群 (各条件 %2 対) では計算していません; %3</translation>
    </message>
    <message>
        <source>Each participant, equal %1 across conditions (from the standard errors):</source>
        <translation>各参加者、条件間で %1 が等しいかの検定 (標準誤差による):</translation>
    </message>
    <message>
        <source>Paired t</source>
        <translation>対応のある t 検定</translation>
    </message>
    <message>
        <source>paired t</source>
        <translation>対応のある t 検定</translation>
    </message>
    <message>
        <source>Wilcoxon signed-rank</source>
        <translation>ウィルコクソンの符号付順位検定</translation>
    </message>
    <message>
        <source>Repeated-measures ANOVA</source>
        <translation>反復測定分散分析</translation>
    </message>
    <message>
        <source>Friedman</source>
        <translation>フリードマン検定</translation>
    </message>
    <message>
        <source>Games-Howell</source>
        <translation>ゲームス・ハウエル法</translation>
    </message>
    <message>
        <source>Welch t</source>
        <translation>ウェルチの t</translation>
    </message>
    <message>
        <source>Mann-Whitney</source>
        <translation>マン・ホイットニーの U 検定</translation>
    </message>
    <message>
        <source>Welch&apos;s ANOVA</source>
        <translation>ウェルチの分散分析</translation>
    </message>
    <message>
        <source>Kruskal-Wallis</source>
        <translation>クラスカル・ウォリス検定</translation>
    </message>
    <message>
        <source>Equal across conditions</source>
        <translation>条件間で等しい</translation>
    </message>
    <message>
        <source>Split-plot ANOVA</source>
        <translation>分割プロット分散分析</translation>
    </message>
    <message>
        <source>Mauchly&apos;s sphericity</source>
        <translation>モークリーの球面性検定</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>群</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>Group x condition</source>
        <translation>群 × 条件</translation>
    </message>
    <message>
        <source>not defined: %1</source>
        <translation>定義されません: %1</translation>
    </message>
    <message>
        <source>too few participants</source>
        <translation>参加者が少なすぎます</translation>
    </message>
    <message>
        <source>the values do not vary</source>
        <translation>値にばらつきがありません</translation>
    </message>
    <message>
        <source>every difference is 0</source>
        <translation>差がすべて 0 です</translation>
    </message>
    <message>
        <source>a group has one participant, whose variance is not defined</source>
        <translation>参加者 1 名の群があり、その分散は定義されません</translation>
    </message>
    <message>
        <source>exact</source>
        <translation>正確検定</translation>
    </message>
    <message>
        <source>normal approximation with tie and continuity corrections</source>
        <translation>同順位と連続性の補正つき正規近似</translation>
    </message>
    <message>
        <source>, Holm %1</source>
        <translation>、ホルム法で調整した %1</translation>
    </message>
    <message>
        <source>difference %1</source>
        <translation>差 %1</translation>
    </message>
    <message>
        <source>%1, simultaneous</source>
        <translation>%1、同時</translation>
    </message>
    <message>
        <source>; rank-biserial r %1</source>
        <translation>; 順位双列相関 r %1</translation>
    </message>
    <message>
        <source>Cohen&apos;s dz %1</source>
        <translation>コーエンの dz %1</translation>
    </message>
    <message>
        <source>%1 nonzero differences</source>
        <translation>0 でない差 %1 個</translation>
    </message>
    <message>
        <source>; Greenhouse-Geisser epsilon %1, %2</source>
        <translation>; グリーンハウス・ガイザーの ε %1、%2</translation>
    </message>
    <message>
        <source>; Huynh-Feldt epsilon %1, %2</source>
        <translation>; ホイン・フェルトの ε %1、%2</translation>
    </message>
    <message>
        <source>; generalised eta squared %1</source>
        <translation>; 一般化 η² %1</translation>
    </message>
    <message>
        <source>; Kendall&apos;s W %1</source>
        <translation>; ケンドールの W %1</translation>
    </message>
    <message>
        <source>; Hedges&apos; g %1 (%2: the noncentral-t interval of d times J, assuming equal variances)</source>
        <translation>; ヘッジズの g %1 (%2: d の非心 t 区間に J を掛けたもの、等分散を仮定)</translation>
    </message>
    <message>
        <source>Mann-Whitney U</source>
        <translation>マン・ホイットニーの U</translation>
    </message>
    <message>
        <source>Welch&apos;s ANOVA F</source>
        <translation>ウェルチの分散分析 F</translation>
    </message>
    <message>
        <source>Games-Howell q</source>
        <translation>ゲームス・ハウエルの q</translation>
    </message>
    <message>
        <source>Kruskal-Wallis H</source>
        <translation>クラスカル・ウォリスの H</translation>
    </message>
    <message>
        <source>; weighted mean %1 %2</source>
        <translation>; 重み付き平均 %1 %2</translation>
    </message>
    <message>
        <source>Probit mixed model of %1 %2 trials in %3</source>
        <translation>プロビット混合モデル: %1の %2 試行、%3</translation>
    </message>
    <message>
        <source>%1 participant&apos;s</source>
        <translation>参加者 %1 名</translation>
    </message>
    <message>
        <source>%1 participants&apos;</source>
        <translation>参加者 %1 名</translation>
    </message>
    <message>
        <source> and %1 groups</source>
        <translation>、%1 群</translation>
    </message>
    <message>
        <source>, of %1 item</source>
        <translation>、項目 %1 個</translation>
    </message>
    <message>
        <source>, of %1 items</source>
        <translation>、項目 %1 個</translation>
    </message>
    <message>
        <source>Left out, without a group: %1</source>
        <translation>群がないため除外: %1</translation>
    </message>
    <message>
        <source>P(yes) = Phi(-c + d&apos; s), s = +1/2 for signal and -1/2 for noise trials; %1: %2; %3</source>
        <translation>P(はい) = Φ(-c + d&apos; s)、s は信号試行で +1/2、ノイズ試行で -1/2; %1: %2; %3</translation>
    </message>
    <message>
        <source>random effects by participant</source>
        <translation>参加者の変量効果</translation>
    </message>
    <message>
        <source>random effects by participant and by item, crossed</source>
        <translation>参加者と項目の変量効果 (交差)</translation>
    </message>
    <message>
        <source>criterion and sensitivity, correlated</source>
        <translation>基準と感度、相関あり</translation>
    </message>
    <message>
        <source>criterion and sensitivity, uncorrelated</source>
        <translation>基準と感度、相関なし</translation>
    </message>
    <message>
        <source>criterion only</source>
        <translation>基準のみ</translation>
    </message>
    <message>
        <source>Laplace approximation</source>
        <translation>ラプラス近似</translation>
    </message>
    <message>
        <source>adaptive Gauss-Hermite quadrature, %1 points</source>
        <translation>適応型ガウス・エルミート求積、%1 点</translation>
    </message>
    <message>
        <source>Log likelihood %1, AIC %2, BIC %3 (%4 parameters)</source>
        <translation>対数尤度 %1、AIC %2、BIC %3 (パラメータ %4 個)</translation>
    </message>
    <message>
        <source>%1: largest gradient %2, Hessian %3, %4 evaluations</source>
        <translation>%1: 最大勾配 %2、ヘッセ行列は%3、評価 %4 回</translation>
    </message>
    <message>
        <source>Converged</source>
        <translation>収束</translation>
    </message>
    <message>
        <source>Not converged</source>
        <translation>未収束</translation>
    </message>
    <message>
        <source>positive definite</source>
        <translation>正定値</translation>
    </message>
    <message>
        <source>not positive definite</source>
        <translation>正定値でない</translation>
    </message>
    <message>
        <source>The fit stopped at its limit of evaluations or time before it converged.</source>
        <translation>当てはめは収束する前に評価回数か時間の上限で止まりました。</translation>
    </message>
    <message>
        <source>Boundary (singular) fit: a random effect&apos;s SD is 0 or its correlation is +-1; the data do not tell that variation apart, and %1.</source>
        <translation>境界 (特異) 当てはめ: 変量効果の SD が 0 か相関が ±1 で、データからはその変動を区別できません。%1。</translation>
    </message>
    <message>
        <source>Separation: a cell&apos;s hit or false-alarm rate is 0 or 1 over every participant, so its d&apos; or c has no finite estimate; the value shown is where the fit stopped, and its standard error means nothing.</source>
        <translation>分離: あるセルのヒット率か誤警報率が全参加者で 0 または 1 のため、その d&apos; または c には有限の推定値がありません。示した値は当てはめが止まった点で、その標準誤差に意味はありません。</translation>
    </message>
    <message>
        <source>A random effect&apos;s SD ran to the bound of 20: some participants&apos; or items&apos; answers are all one way on a kind of trial, so that variation has no finite estimate, and nor do the standard errors.</source>
        <translation>変量効果の SD が上限の 20 に達しました: ある種類の試行で一部の参加者か項目の回答がすべて同じため、その変動にも標準誤差にも有限の推定値がありません。</translation>
    </message>
    <message>
        <source>The Hessian is not positive definite: the standard errors are conditional on the random effects&apos; estimates.</source>
        <translation>ヘッセ行列が正定値ではありません: 標準誤差は変量効果の推定値を所与としたものです。</translation>
    </message>
    <message>
        <source>The starts reached different optima; the best is reported.</source>
        <translation>初期値によって異なる最適値に達しました。最良のものを示します。</translation>
    </message>
    <message>
        <source>Fixed effects</source>
        <translation>固定効果</translation>
    </message>
    <message>
        <source>estimate</source>
        <translation>推定値</translation>
    </message>
    <message>
        <source>Random effects (%1)</source>
        <translation>変量効果 (%1)</translation>
    </message>
    <message>
        <source>participant</source>
        <translation>参加者</translation>
    </message>
    <message>
        <source>item</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>correlation of c with d&apos;</source>
        <translation>c と d&apos; の相関</translation>
    </message>
    <message>
        <source>Likelihood-ratio tests (each model against the one less the term):</source>
        <translation>尤度比検定 (各モデルとその項を除いたモデルとの比較):</translation>
    </message>
    <message>
        <source>equal across conditions</source>
        <translation>条件間で等しい</translation>
    </message>
    <message>
        <source>equal across groups</source>
        <translation>群間で等しい</translation>
    </message>
    <message>
        <source>the same condition differences in every group</source>
        <translation>条件の差がどの群でも同じ</translation>
    </message>
    <message>
        <source>; the reduced model&apos;s fit is singular</source>
        <translation>; 縮小モデルの当てはめは特異</translation>
    </message>
    <message>
        <source>; the reduced model&apos;s fit stopped before it converged</source>
        <translation>; 縮小モデルの当てはめは収束する前に止まりました</translation>
    </message>
    <message>
        <source>Not converged: the limit of evaluations or time stopped the fit before it evaluated the likelihood anywhere; nothing is estimated.</source>
        <translation>未収束: 評価回数か時間の上限により、尤度を一度も評価しないうちに当てはめが止まりました。何も推定していません。</translation>
    </message>
    <message>
        <source>%1: the gradient and Hessian were not found, %2 evaluations</source>
        <translation>%1: 勾配とヘッセ行列は求めていません、評価 %2 回</translation>
    </message>
    <message>
        <source>Random effects cannot be estimated from one %1: their SDs and correlation are left empty.</source>
        <translation>%1 が 1 つだけでは変量効果を推定できません。その SD と相関は空欄にしています。</translation>
    </message>
    <message>
        <source>not identified: a fit it compares ran to separation, so its likelihood has no maximum</source>
        <translation>識別できません: 比べる当てはめが分離に至り、その尤度には最大値がありません</translation>
    </message>
    <message>
        <source>not computed: the limit of evaluations or time stopped the fits first</source>
        <translation>計算していません: 先に評価回数か時間の上限で当てはめが止まりました</translation>
    </message>
    <message>
        <source>Few trials per participant and cell, and a test near p = 0.05: the Laplace approximation&apos;s log likelihood can be tenths of a unit from adaptive quadrature&apos;s (0.33 on a log of 30 participants), enough to move it; %1 tells how far.</source>
        <translation>参加者とセルごとの試行が少なく、p = 0.05 に近い検定があります: ラプラス近似の対数尤度は適応的ガウス・エルミート求積のものと 0.1 の桁で異なることがあり (参加者 30 人の記録で 0.33)、検定を動かしうる大きさです。%1 でその差がわかります。</translation>
    </message>
    <message>
        <source>sdtreport model --quadrature 15</source>
        <translation>sdtreport の求積 (15 点)</translation>
    </message>
    <message>
        <source>Each participant&apos;s ROC in each condition: its area by trapezoids with DeLong&apos;s SE, the zROC slope, the equal-variance (EV), unequal-variance (UV) and dual-process (DP) models by maximum likelihood, and meta-d&apos;.</source>
        <translation>各参加者の各条件の ROC: 台形法による面積とドロング法の SE、zROC の傾き、最尤法による等分散 (EV)・不等分散 (UV)・二過程 (DP) モデル、メタ d&apos;。</translation>
    </message>
    <message>
        <source>Participant</source>
        <translation>参加者</translation>
    </message>
    <message>
        <source>AUC</source>
        <translation>AUC</translation>
    </message>
    <message>
        <source>zROC slope</source>
        <translation>zROC の傾き</translation>
    </message>
    <message>
        <source>d&apos; (EV)</source>
        <translation>d&apos; (EV)</translation>
    </message>
    <message>
        <source>da (UV)</source>
        <translation>da (UV)</translation>
    </message>
    <message>
        <source>sigma (UV)</source>
        <translation>σ (UV)</translation>
    </message>
    <message>
        <source>R_o (DP)</source>
        <translation>R_o (DP)</translation>
    </message>
    <message>
        <source>AIC best</source>
        <translation>AIC 最良</translation>
    </message>
    <message>
        <source>BIC best</source>
        <translation>BIC 最良</translation>
    </message>
    <message>
        <source>EV vs UV p</source>
        <translation>EV 対 UV の p</translation>
    </message>
    <message>
        <source>meta-d&apos;</source>
        <translation>メタ d&apos;</translation>
    </message>
    <message>
        <source>M-ratio</source>
        <translation>M 比</translation>
    </message>
    <message>
        <source>EV</source>
        <translation>EV</translation>
    </message>
    <message>
        <source>UV</source>
        <translation>UV</translation>
    </message>
    <message>
        <source>DP</source>
        <translation>DP</translation>
    </message>
    <message>
        <source>equal variance</source>
        <translation>等分散</translation>
    </message>
    <message>
        <source>unequal variance</source>
        <translation>不等分散</translation>
    </message>
    <message>
        <source>dual process</source>
        <translation>二過程</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Preferred by %1: %2 (of the cells with fits).</source>
        <translation>%1 で選ばれたモデル: %2 (当てはめのあるセルのうち)。</translation>
    </message>
    <message>
        <source>Every model&apos;s fit</source>
        <translation>どのモデルの当てはめも</translation>
    </message>
    <message>
        <source>The %1 fit</source>
        <translation>%1モデルの当てはめは</translation>
    </message>
    <message>
        <source>%1 %2 in %3.</source>
        <translation>%3 で、%1%2。</translation>
    </message>
    <message>
        <source>reached an interior maximum</source>
        <translation>内部の最大値に達しました</translation>
    </message>
    <message>
        <source>has R_o at its bound of 0 (it is the equal-variance fit)</source>
        <translation>R_o が下限の 0 にあります (等分散モデルの当てはめと同じです)</translation>
    </message>
    <message>
        <source>gives the surest level to recollection alone (no noise trial used it: c1 is infinite)</source>
        <translation>最も確かな段階を回想のみに帰しました (その段階のノイズ試行がなく、c1 は無限大です)</translation>
    </message>
    <message>
        <source>has no finite estimates (the ratings separate signal from noise trials; the log likelihood shown is the supremum)</source>
        <translation>有限の推定値がありません (評定が信号試行とノイズ試行を分離しています。示した対数尤度は上限です)</translation>
    </message>
    <message>
        <source>is not identified (too few levels used for its parameters)</source>
        <translation>識別できません (パラメータの数に対して使われた段階が少なすぎます)</translation>
    </message>
    <message>
        <source>is empty (every trial at one level)</source>
        <translation>空です (全試行が一つの段階)</translation>
    </message>
    <message>
        <source>Meta-d&apos; %1 in %2.</source>
        <translation>%2 で、メタ d&apos; は%1。</translation>
    </message>
    <message>
        <source>was fitted</source>
        <translation>当てはめられました</translation>
    </message>
    <message>
        <source>Meta-d&apos; needs an even number of levels, to split the scale into &quot;no&quot; and &quot;yes&quot;.</source>
        <translation>メタ d&apos; には、尺度を「いいえ」と「はい」に分けるため偶数の段階が必要です。</translation>
    </message>
    <message>
        <source>needs an even number of levels</source>
        <translation>偶数の段階を必要とします</translation>
    </message>
    <message>
        <source>has no value (the yes/no hit or false-alarm rate is 0 or 1)</source>
        <translation>値がありません (はい/いいえのヒット率か誤警報率が 0 または 1)</translation>
    </message>
    <message>
        <source>has no value (d&apos; is 0)</source>
        <translation>値がありません (d&apos; が 0)</translation>
    </message>
    <message>
        <source>has no value (one confidence level used on each side)</source>
        <translation>値がありません (各側で確信度が一段階しか使われていません)</translation>
    </message>
    <message>
        <source>has no finite estimate (confidence separates right from wrong answers)</source>
        <translation>有限の推定値がありません (確信度が正答と誤答を分離しています)</translation>
    </message>
    <message>
        <source>%1 cell (%2)</source>
        <translation>%1 セル (%2)</translation>
    </message>
    <message>
        <source>%1 cells (%2)</source>
        <translation>%1 セル (%2)</translation>
    </message>
    <message>
        <source>, and %1 more</source>
        <translation>、ほか %1 件</translation>
    </message>
    <message>
        <source>Nothing computed without both signal and noise trials, in %1.</source>
        <translation>%1 では、信号試行とノイズ試行の両方がないため何も計算していません。</translation>
    </message>
    <message>
        <source>Refused: %1.</source>
        <translation>受け付けなかったセル: %1。</translation>
    </message>
    <message>
        <source>%1 (line %2, column &quot;%3&quot;: %4)</source>
        <translation>%1 (%2 行目、列「%3」: %4)</translation>
    </message>
    <message>
        <source>The levels are the numbers some trial gave, in ascending order: %1 (%2).</source>
        <translation>段階は、いずれかの試行が与えた数値を昇順に並べたものです: %1 (%2)。</translation>
    </message>
    <message>
        <source>The AUC is 0.5 without an SE (every trial at one level) in %1.</source>
        <translation>%1 では、AUC は 0.5 で SE はありません (全試行が一つの段階)。</translation>
    </message>
    <message>
        <source>The zROC slope rests on two points only, which any line through them fits exactly, in %1.</source>
        <translation>%1 では、zROC の傾きは 2 点だけに基づいています (2 点を通る直線は常に完全に当てはまります)。</translation>
    </message>
    <message>
        <source>Meta-d&apos; was fitted with %1 added to every count (padding, as Maniscalco and Lau&apos;s code offers); its d&apos; and c are those of the padded counts.</source>
        <translation>メタ d&apos; は、すべての度数に %1 を加えて当てはめました (Maniscalco と Lau のコードにあるパディング)。d&apos; と c も加えた後の度数によるものです。</translation>
    </message>
    <message>
        <source>The SE of meta-d&apos; holds d&apos; and c at their yes/no values, and in %1 the criteria around a level no trial used at their bound (together, or infinite at an end): it is conditional on them.</source>
        <translation>メタ d&apos; の SE は、d&apos; と c をはい/いいえの値に固定し、%1 ではどの試行も使わなかった段階の両側の基準を境界 (一致、または端では無限大) に固定した、それらを条件とする値です。</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 の %2</translation>
    </message>
    <message>
        <source>No trials of: %1</source>
        <translation>試行なし: %1</translation>
    </message>
    <message>
        <source>no Huynh-Feldt epsilon with no more participants than conditions</source>
        <translation>参加者数が条件数以下のため、ホイン・フェルトの ε はありません</translation>
    </message>
    <message>
        <source>no sphericity correction: the conditions&apos; covariance is singular</source>
        <translation>球面性の補正なし: 条件の共分散行列が特異です</translation>
    </message>
    <message>
        <source>A calculation failed, and nothing is given, in %1.</source>
        <translation>計算が失敗したため、%1 では何も求めていません。</translation>
    </message>
    <message>
        <source>Group analysis of %1 participant in %2</source>
        <translation>群分析: 参加者 %1 名、%2</translation>
    </message>
    <message>
        <source>%1 nonzero difference</source>
        <translation>0 でない差 %1 個</translation>
    </message>
    <message>
        <source>Probit mixed model of %1 %2 trial in %3</source>
        <translation>プロビット混合モデル: %1の %2 試行、%3</translation>
    </message>
    <message>
        <source> and %1 group</source>
        <translation>、%1 群</translation>
    </message>
    <message>
        <source>Confidence ratings of %1 participant in %2, on a scale of %3 from &quot;%4&quot; (surest noise) to &quot;%5&quot; (surest signal)</source>
        <translation>確信度評定: 参加者 %1 名、%2、%3の尺度 (最も確かなノイズ「%4」から最も確かな信号「%5」まで)</translation>
    </message>
    <message>
        <source>Confidence ratings of %1 participants in %2, on a scale of %3 from &quot;%4&quot; (surest noise) to &quot;%5&quot; (surest signal)</source>
        <translation>確信度評定: 参加者 %1 名、%2、%3の尺度 (最も確かなノイズ「%4」から最も確かな信号「%5」まで)</translation>
    </message>
    <message>
        <source>%1 level</source>
        <translation>%1 段階</translation>
    </message>
    <message>
        <source>%1 levels</source>
        <translation>%1 段階</translation>
    </message>
</context>
<context>
    <name>sdt::study_window::FigurePanel</name>
    <message>
        <source>As the pane</source>
        <translation>ペインに合わせる</translation>
    </message>
    <message>
        <source>One journal column (85 mm)</source>
        <translation>学術誌の 1 段 (85 mm)</translation>
    </message>
    <message>
        <source>Two journal columns (174 mm)</source>
        <translation>学術誌の 2 段 (174 mm)</translation>
    </message>
    <message>
        <source>Millimetres</source>
        <translation>ミリメートル指定</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>ピクセル指定</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no &quot;=&quot;: write NAME=SHOWN; until then the names are the table&apos;s</source>
        <translation>「%1」に「=」がありません。名前=表示名 の形で書いてください。それまでは表の名前を使います</translation>
    </message>
    <message>
        <source>&quot;%1&quot; needs a name on each side of &quot;=&quot;; until then the names are the table&apos;s</source>
        <translation>「%1」は「=」の両側に名前が必要です。それまでは表の名前を使います</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is given twice; until it is given once the names are the table&apos;s</source>
        <translation>「%1」が 2 回指定されています。1 回にするまでは表の名前を使います</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>サイズ(&amp;Z):</translation>
    </message>
    <message>
        <source>The picture&apos;s size when exported; on paper, the pane shows it in proportion</source>
        <translation>書き出す図の大きさ。紙の大きさのときは、ペインに同じ比率で表示します</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>幅:</translation>
    </message>
    <message>
        <source>The picture&apos;s width</source>
        <translation>図の幅</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高さ:</translation>
    </message>
    <message>
        <source>The picture&apos;s height; Automatic keeps the figure&apos;s proportion</source>
        <translation>図の高さ。自動では図の縦横比を保ちます</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>解像度:</translation>
    </message>
    <message>
        <source>Pixels per inch of a PNG picture on paper</source>
        <translation>紙に印刷する PNG 図の 1 インチあたりのピクセル数</translation>
    </message>
    <message>
        <source> dpi</source>
        <translation> dpi</translation>
    </message>
    <message>
        <source>Type size:</source>
        <translation>文字の大きさ:</translation>
    </message>
    <message>
        <source>The tick labels&apos; size in points on paper; the titles are in proportion</source>
        <translation>紙の上での目盛りラベルの大きさ (ポイント)。見出しはそれに比例します</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> pt</translation>
    </message>
    <message>
        <source>The figure&apos;s own</source>
        <translation>図の既定</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>表題(&amp;T):</translation>
    </message>
    <message>
        <source>The picture&apos;s title</source>
        <translation>図の表題</translation>
    </message>
    <message>
        <source>&amp;X axis:</source>
        <translation>横軸(&amp;X):</translation>
    </message>
    <message>
        <source>The label of the horizontal axis</source>
        <translation>横軸のラベル</translation>
    </message>
    <message>
        <source>&amp;Y axis:</source>
        <translation>縦軸(&amp;Y):</translation>
    </message>
    <message>
        <source>The label of the vertical axis</source>
        <translation>縦軸のラベル</translation>
    </message>
    <message>
        <source>&amp;Names:</source>
        <translation>名前(&amp;N):</translation>
    </message>
    <message>
        <source>low=Easy, high=Hard</source>
        <translation>条件1=易, 条件2=難</translation>
    </message>
    <message>
        <source>The names the picture shows for conditions, groups or models: NAME=SHOWN, separated by commas</source>
        <translation>図に表示する条件・群・モデルの名前。名前=表示名 をカンマで区切って書きます</translation>
    </message>
    <message>
        <source>&amp;Intervals:</source>
        <translation>区間(&amp;I):</translation>
    </message>
    <message>
        <source>The intervals drawn about the conditions&apos; means</source>
        <translation>条件の平均のまわりに描く区間</translation>
    </message>
    <message>
        <source>Within participants where they can be</source>
        <translation>可能なら参加者内</translation>
    </message>
    <message>
        <source>Within participants</source>
        <translation>参加者内</translation>
    </message>
    <message>
        <source>Between participants</source>
        <translation>参加者間</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
</context>
<context>
    <name>sdt::study_window::ModelTab</name>
    <message>
        <source>&amp;Random effects:</source>
        <translation>変量効果(&amp;R):</translation>
    </message>
    <message>
        <source>Criterion and sensitivity, correlated</source>
        <translation>基準と感度 (相関あり)</translation>
    </message>
    <message>
        <source>Criterion and sensitivity, uncorrelated</source>
        <translation>基準と感度 (相関なし)</translation>
    </message>
    <message>
        <source>Criterion only</source>
        <translation>基準のみ</translation>
    </message>
    <message>
        <source>F&amp;it</source>
        <translation>当てはめ(&amp;I)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Fit to see the probit mixed model of these trials.</source>
        <translation>「当てはめ」を押すと、これらの試行のプロビット混合モデルを求めます。</translation>
    </message>
    <message>
        <source>The fit was cancelled.</source>
        <translation>当てはめをキャンセルしました。</translation>
    </message>
    <message>
        <source>Fitting...</source>
        <translation>当てはめ中...</translation>
    </message>
    <message>
        <source>There are no trials to fit.</source>
        <translation>当てはめる試行がありません。</translation>
    </message>
    <message>
        <source>The condition %1 has no signal or no noise trials: the model needs both in every condition.</source>
        <translation>条件 %1 に信号試行またはノイズ試行がありません。モデルにはすべての条件に両方が必要です。</translation>
    </message>
    <message>
        <source>The condition %1 of the group %2 has no signal or no noise trials: the model needs both in every condition of every group.</source>
        <translation>群 %2 の条件 %1 に信号試行またはノイズ試行がありません。モデルにはすべての群のすべての条件に両方が必要です。</translation>
    </message>
    <message>
        <source>Converged.</source>
        <translation>収束しました。</translation>
    </message>
    <message>
        <source>Not converged: see the report.</source>
        <translation>収束していません。レポートを見てください。</translation>
    </message>
    <message>
        <source>Converged, but a limit stopped some tests: see the report.</source>
        <translation>収束しましたが、上限で止まった検定があります。レポートを見てください。</translation>
    </message>
    <message>
        <source>The model of a d&apos; and a c for every cell has %1 parameters, more than the %2 that can be fitted: use fewer conditions or groups.</source>
        <translation>セルごとに d&apos; と c を持つモデルのパラメータは %1 個で、当てはめられる %2 個を超えています。条件か群を減らしてください。</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>メモリが足りません</translation>
    </message>
    <message>
        <source>The model could not be fitted: %1</source>
        <translation>モデルを当てはめられませんでした: %1</translation>
    </message>
</context>
<context>
    <name>sdt::study_window::OptionsPanel</name>
    <message>
        <source>Participant</source>
        <translation>参加者</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>群</translation>
    </message>
    <message>
        <source>Stimulus</source>
        <translation>刺激</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>反応</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>正誤</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>ヒット</translation>
    </message>
    <message>
        <source>Misses</source>
        <translation>ミス</translation>
    </message>
    <message>
        <source>False alarms</source>
        <translation>フォールスアラーム</translation>
    </message>
    <message>
        <source>Correct rejections</source>
        <translation>正棄却</translation>
    </message>
    <message>
        <source>Signal trials</source>
        <translation>信号試行数</translation>
    </message>
    <message>
        <source>Noise trials</source>
        <translation>ノイズ試行数</translation>
    </message>
    <message>
        <source>d′ (sensitivity)</source>
        <translation>d′（感度）</translation>
    </message>
    <message>
        <source>c (criterion)</source>
        <translation>c（判断基準）</translation>
    </message>
    <message>
        <source>ln β (bias)</source>
        <translation>ln β（反応バイアス）</translation>
    </message>
    <message>
        <source>Lambda (criterion)</source>
        <translation>λ（判断基準）</translation>
    </message>
    <message>
        <source>A′ (nonparametric sensitivity)</source>
        <translation>A′（ノンパラメトリックな感度）</translation>
    </message>
    <message>
        <source>B″ (nonparametric bias)</source>
        <translation>B″（ノンパラメトリックな反応バイアス）</translation>
    </message>
    <message>
        <source>Hit rate</source>
        <translation>ヒット率</translation>
    </message>
    <message>
        <source>False-alarm rate</source>
        <translation>フォールスアラーム率</translation>
    </message>
    <message>
        <source>Layout:</source>
        <translation>形式:</translation>
    </message>
    <message>
        <source>One row per trial, or one row of counts per participant and condition</source>
        <translation>1 試行 1 行か、参加者と条件ごとに度数を 1 行か</translation>
    </message>
    <message>
        <source>Found from the header</source>
        <translation>見出し行から判定</translation>
    </message>
    <message>
        <source>Trials</source>
        <translation>試行</translation>
    </message>
    <message>
        <source>Counts</source>
        <translation>度数</translation>
    </message>
    <message>
        <source>The column that holds this role</source>
        <translation>この役割を持つ列</translation>
    </message>
    <message>
        <source>Separator:</source>
        <translation>区切り文字:</translation>
    </message>
    <message>
        <source>What separates the fields of a row</source>
        <translation>行のフィールドを区切る文字</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>カンマ</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>セミコロン</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>タブ</translation>
    </message>
    <message>
        <source>Decimal mark:</source>
        <translation>小数点:</translation>
    </message>
    <message>
        <source>The decimal separator of the table&apos;s numbers</source>
        <translation>表の数値の小数点記号</translation>
    </message>
    <message>
        <source>Found from the separator</source>
        <translation>区切り文字から判定</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>ピリオド</translation>
    </message>
    <message>
        <source>Values separated by commas; the pair replaces the usual words</source>
        <translation>カンマ区切りの値。対で指定すると既定の語に代わります</translation>
    </message>
    <message>
        <source>Signal values:</source>
        <translation>信号の値:</translation>
    </message>
    <message>
        <source>1, yes, signal, target, old, ...</source>
        <translation>1, yes, signal, target, old, …</translation>
    </message>
    <message>
        <source>Noise values:</source>
        <translation>ノイズの値:</translation>
    </message>
    <message>
        <source>0, no, noise, lure, new, ...</source>
        <translation>0, no, noise, lure, new, …</translation>
    </message>
    <message>
        <source>Yes values:</source>
        <translation>「はい」の値:</translation>
    </message>
    <message>
        <source>1, yes, y, old, ...</source>
        <translation>1, yes, y, old, …</translation>
    </message>
    <message>
        <source>No values:</source>
        <translation>「いいえ」の値:</translation>
    </message>
    <message>
        <source>0, no, n, new, ...</source>
        <translation>0, no, n, new, …</translation>
    </message>
    <message>
        <source>No response:</source>
        <translation>無反応:</translation>
    </message>
    <message>
        <source>What a trial without a response counts as</source>
        <translation>反応のない試行の扱い</translation>
    </message>
    <message>
        <source>Set the row aside</source>
        <translation>行を除外して報告</translation>
    </message>
    <message>
        <source>Skip the trial</source>
        <translation>試行を飛ばす</translation>
    </message>
    <message>
        <source>Count it as no</source>
        <translation>「いいえ」と数える</translation>
    </message>
    <message>
        <source>Keep rows where:</source>
        <translation>残す行の条件:</translation>
    </message>
    <message>
        <source>block=2; session!=practice</source>
        <translation>ブロック=2; セッション!=練習</translation>
    </message>
    <message>
        <source>&amp;Analysis</source>
        <translation>分析(&amp;A)</translation>
    </message>
    <message>
        <source>Correction:</source>
        <translation>補正:</translation>
    </message>
    <message>
        <source>How rates of 0 and 1 are kept finite</source>
        <translation>率 0 と 1 を有限に保つ方法</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Log-linear: (count + 0.5) / (trials + 1)</source>
        <translation>対数線形: (度数 + 0.5) / (試行数 + 1)</translation>
    </message>
    <message>
        <source>Half a trial at 0 and 1</source>
        <translation>0 と 1 のときのみ半試行</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Confidence level of the intervals</source>
        <translation>信頼区間の信頼水準</translation>
    </message>
    <message>
        <source>Confidence level:</source>
        <translation>信頼水準:</translation>
    </message>
    <message>
        <source>The indices the summary and the tests take</source>
        <translation>要約と検定で扱う指標</translation>
    </message>
    <message>
        <source>Indices:</source>
        <translation>指標:</translation>
    </message>
    <message>
        <source>Plotted index:</source>
        <translation>図の指標:</translation>
    </message>
    <message>
        <source>The index the conditions plot shows</source>
        <translation>条件別の図に描く指標</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>見つかりません</translation>
    </message>
    <message>
        <source>Found: %1</source>
        <translation>検出: %1</translation>
    </message>
    <message>
        <source>Found: trials</source>
        <translation>検出: 試行</translation>
    </message>
    <message>
        <source>Found: counts</source>
        <translation>検出: 度数</translation>
    </message>
    <message>
        <source>%1 are needed beside %2: together they replace the usual values; until then the usual values are read</source>
        <translation>%2 には %1 も必要です。対で既定の値に代わります。それまでは既定の値で読みます</translation>
    </message>
    <message>
        <source>Signal values</source>
        <translation>信号の値</translation>
    </message>
    <message>
        <source>Noise values</source>
        <translation>ノイズの値</translation>
    </message>
    <message>
        <source>Yes values</source>
        <translation>「はい」の値</translation>
    </message>
    <message>
        <source>No values</source>
        <translation>「いいえ」の値</translation>
    </message>
    <message>
        <source>Colu&amp;mns</source>
        <translation>列(&amp;M)</translation>
    </message>
    <message>
        <source>Values and &amp;rows</source>
        <translation>値と行(&amp;R)</translation>
    </message>
    <message>
        <source>%1 have an empty value: a comma too many? Until it is gone the usual values are read</source>
        <translation>%1 に空の値があります。カンマが多すぎませんか。それがなくなるまでは既定の値で読みます</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in both %2 and %3; until it is in one the usual values are read</source>
        <translation>「%1」が %2 と %3 の両方にあります。どちらか一方になるまでは既定の値で読みます</translation>
    </message>
    <message>
        <source>COLUMN=VALUE keeps the rows holding the value, COLUMN!=VALUE the others, COLUMN&lt;NUMBER (or &lt;=, &gt;, &gt;=) those whose number compares so; separate several by semicolons</source>
        <translation>列=値 はその値を持つ行を、列!=値 はそれ以外の行を、列&lt;数値（&lt;=、&gt;、&gt;= も）は数値がその比較を満たす行を残します。複数はセミコロンで区切ります</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not COLUMN=VALUE, COLUMN!=VALUE or COLUMN&lt;NUMBER (or &lt;=, &gt;, &gt;=); it keeps no rows out</source>
        <translation>「%1」は 列=値、列!=値、列&lt;数値（&lt;=、&gt;、&gt;= も）のいずれでもないため、行を絞り込みません</translation>
    </message>
    <message>
        <source>&quot;%1&quot; compares numbers, and what follows the comparison is not one; it keeps no rows out</source>
        <translation>「%1」は数値を比べますが、比較のあとが数値ではないため、行を絞り込みません</translation>
    </message>
    <message>
        <source>Item</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>評定</translation>
    </message>
    <message>
        <source>Confidence</source>
        <translation>確信度</translation>
    </message>
    <message>
        <source>A confidence rating on one scale, from the surest noise to the surest signal: the Ratings tab analyses it</source>
        <translation>ノイズに最も確信がある段階から信号に最も確信がある段階までの一つの尺度の確信度評定：評定タブで分析します</translation>
    </message>
    <message>
        <source>A confidence beside the yes/no response, the surest the highest: the Ratings tab analyses the two as one scale</source>
        <translation>はい／いいえの反応に添えた確信度（最も確かなものが最大）：評定タブで両者を一つの尺度として分析します</translation>
    </message>
    <message>
        <source>Rating order:</source>
        <translation>評定の順序:</translation>
    </message>
    <message>
        <source>sure new, maybe new, maybe old, sure old</source>
        <translation>確かに新, たぶん新, たぶん旧, 確かに旧</translation>
    </message>
    <message>
        <source>The ratings&apos; values from the surest noise to the surest signal, separated by commas; without them numbers are ordered from the lowest up</source>
        <translation>評定の値を、ノイズに最も確信がある値から信号に最も確信がある値までコンマで区切って並べます。指定がなければ数値を小さい順に並べます</translation>
    </message>
    <message>
        <source>The rating order has an empty value: a comma too many? Until it is gone numbers are ordered from the lowest up</source>
        <translation>評定の順序に空の値があります（コンマが多すぎませんか）。空の値がなくなるまで数値を小さい順に並べます</translation>
    </message>
    <message>
        <source>The rating order names &quot;%1&quot; twice; until it names it once numbers are ordered from the lowest up</source>
        <translation>評定の順序に「%1」が二度あります。一度だけになるまで数値を小さい順に並べます</translation>
    </message>
    <message>
        <source>A Rating and a Confidence column are two ways to give the ratings; the Rating column is read</source>
        <translation>評定の列と確信度の列は評定を与える二つの方法です。評定の列を読み取ります</translation>
    </message>
    <message>
        <source>Condition order:</source>
        <translation>条件の順序:</translation>
    </message>
    <message>
        <source>easy, medium, hard</source>
        <translation>易, 中, 難</translation>
    </message>
    <message>
        <source>The conditions from the first shown to the last in every table and picture, separated by commas; the table is not read while one is left out or one it lacks is named. Empty: the order in which they first appear</source>
        <translation>すべての表と図での条件の並びを、最初から最後までコンマで区切って指定します。抜けている条件や表にない条件がある間は表を読みません。空欄なら表に現れた順に並べます</translation>
    </message>
    <message>
        <source>Group order:</source>
        <translation>群の順序:</translation>
    </message>
    <message>
        <source>control, patients</source>
        <translation>統制群, 患者群</translation>
    </message>
    <message>
        <source>The groups from the first shown to the last in every table and picture, separated by commas; the table is not read while one is left out or one it lacks is named. Empty: the order in which they first appear</source>
        <translation>すべての表と図での群の並びを、最初から最後までコンマで区切って指定します。抜けている群や表にない群がある間は表を読みません。空欄なら表に現れた順に並べます</translation>
    </message>
    <message>
        <source>The condition order has an empty value: a comma too many? Until it is gone the conditions come in the order they first appear</source>
        <translation>条件の順序に空の値があります（コンマが多すぎませんか）。空の値がなくなるまで条件は表に現れた順に並びます</translation>
    </message>
    <message>
        <source>The condition order names &quot;%1&quot; twice; until it names it once the conditions come in the order they first appear</source>
        <translation>条件の順序に「%1」が二度あります。一度だけになるまで条件は表に現れた順に並びます</translation>
    </message>
    <message>
        <source>The group order has an empty value: a comma too many? Until it is gone the groups come in the order they first appear</source>
        <translation>群の順序に空の値があります（コンマが多すぎませんか）。空の値がなくなるまで群は表に現れた順に並びます</translation>
    </message>
    <message>
        <source>The group order names &quot;%1&quot; twice; until it names it once the groups come in the order they first appear</source>
        <translation>群の順序に「%1」が二度あります。一度だけになるまで群は表に現れた順に並びます</translation>
    </message>
    <message>
        <source>&quot;%1&quot; compares with a number out of range (at most about 1.8e308 in size); it keeps no rows out</source>
        <translation>「%1」は範囲外の数値（大きさはおよそ 1.8e308 まで）と比べるため、行を絞り込みません</translation>
    </message>
</context>
<context>
    <name>sdt::study_window::PlotView</name>
    <message>
        <source>Nothing to draw yet: open or paste a table.</source>
        <translation>まだ描くものがありません。表を開くか貼り付けてください。</translation>
    </message>
    <message>
        <source>Not drawn: %1. Keep fewer rows (Keep rows where) to draw it.</source>
        <translation>描画しません：%1。描くには残す行を減らしてください（残す行の条件）。</translation>
    </message>
    <message>
        <source>Not drawn: there is not enough memory for this picture.</source>
        <translation>描画しません：この図に必要なメモリが足りません。</translation>
    </message>
</context>
<context>
    <name>sdt::study_window::RatingsTab</name>
    <message>
        <source>Model fits</source>
        <translation>モデルの当てはめ</translation>
    </message>
    <message>
        <source>Areas under the ROC and zROC lines</source>
        <translation>ROC 曲線下面積と zROC 直線</translation>
    </message>
    <message>
        <source>Meta-d′</source>
        <translation>メタ d′</translation>
    </message>
    <message>
        <source>ROC points</source>
        <translation>ROC の点</translation>
    </message>
    <message>
        <source>Ta&amp;ble:</source>
        <translation>表(&amp;B):</translation>
    </message>
</context>
<context>
    <name>sdt::study_window::ResultsTabs</name>
    <message>
        <source>&amp;Cells</source>
        <translation>セル(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Summary</source>
        <translation>要約(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Tests</source>
        <translation>検定(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Plot</source>
        <translation>図(&amp;P)</translation>
    </message>
    <message>
        <source>Fi&amp;gure:</source>
        <translation>図(&amp;G):</translation>
    </message>
    <message>
        <source>Mo&amp;del</source>
        <translation>モデル(&amp;D)</translation>
    </message>
    <message>
        <source>Rati&amp;ngs</source>
        <translation>評定(&amp;N)</translation>
    </message>
</context>
<context>
    <name>sdt::study_window::StudyWindow</name>
    <message>
        <source>sdtstudy</source>
        <translation>sdtstudy</translation>
    </message>
    <message>
        <source>Reading %p%</source>
        <translation>読み込み中 %p%</translation>
    </message>
    <message>
        <source>Columns and options</source>
        <translation>列とオプション</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>メッセージ</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>開く(&amp;O)…</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>最近使ったファイル(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Export This Tab…</source>
        <translation>このタブを書き出す(&amp;E)…</translation>
    </message>
    <message>
        <source>Export &amp;As</source>
        <translation>書き出し(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Cells as CSV…</source>
        <translation>セルを CSV で(&amp;C)…</translation>
    </message>
    <message>
        <source>&amp;Summary as CSV…</source>
        <translation>要約を CSV で(&amp;S)…</translation>
    </message>
    <message>
        <source>&amp;Tests as CSV…</source>
        <translation>検定を CSV で(&amp;T)…</translation>
    </message>
    <message>
        <source>&amp;Report as Text…</source>
        <translation>レポートをテキストで(&amp;R)…</translation>
    </message>
    <message>
        <source>&amp;Picture (PNG, SVG, PDF)…</source>
        <translation>図 (PNG, SVG, PDF)(&amp;P)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste Table</source>
        <translation>表を貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>Cancel &amp;Loading</source>
        <translation>読み込みを中止(&amp;L)</translation>
    </message>
    <message>
        <source>Stop reading the table; the one shown before stays</source>
        <translation>表の読み込みを止めます。前に表示していた表はそのまま残ります</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About sdtstudy</source>
        <translation>sdtstudy について(&amp;A)</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>Qt について(&amp;Q)</translation>
    </message>
    <message>
        <source>Reading %1…</source>
        <translation>%1 を読み込み中…</translation>
    </message>
    <message>
        <source>Reading cancelled; what was shown before stays.</source>
        <translation>読み込みを中止しました。前の表示はそのまま残ります。</translation>
    </message>
    <message>
        <source>%1 — sdtstudy</source>
        <translation>%1 — sdtstudy</translation>
    </message>
    <message>
        <source>pasted cells</source>
        <translation>貼り付けたセル</translation>
    </message>
    <message>
        <source>Row set aside: %1</source>
        <translation>除外した行: %1</translation>
    </message>
    <message>
        <source>%1 could not be read; the messages say why.</source>
        <translation>%1 を読み込めませんでした。理由はメッセージ欄にあります。</translation>
    </message>
    <message>
        <source>Open a table</source>
        <translation>表を開く</translation>
    </message>
    <message>
        <source>Tables (*.csv *.tsv *.txt *.tab);;All files (*)</source>
        <translation>表 (*.csv *.tsv *.txt *.tab);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>The clipboard holds no text to read as a table.</source>
        <translation>クリップボードに表として読めるテキストがありません。</translation>
    </message>
    <message>
        <source>%1 is the table the data come from; it is never written. Choose another name.</source>
        <translation>%1 はデータの元の表なので書き込みません。別の名前を選んでください。</translation>
    </message>
    <message>
        <source>%1 was not written: %2</source>
        <translation>%1 を書き込めませんでした: %2</translation>
    </message>
    <message>
        <source>Written: %1</source>
        <translation>書き出しました: %1</translation>
    </message>
    <message>
        <source>That table is empty for this data.</source>
        <translation>このデータではその表は空です。</translation>
    </message>
    <message>
        <source>Export a table</source>
        <translation>表を書き出す</translation>
    </message>
    <message>
        <source>CSV tables (*.csv);;All files (*)</source>
        <translation>CSV 表 (*.csv);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>There is no report for this data.</source>
        <translation>このデータにはレポートがありません。</translation>
    </message>
    <message>
        <source>Export the report</source>
        <translation>レポートを書き出す</translation>
    </message>
    <message>
        <source>Text (*.txt);;All files (*)</source>
        <translation>テキスト (*.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>There is no picture for this data.</source>
        <translation>このデータには図がありません。</translation>
    </message>
    <message>
        <source>Export the picture</source>
        <translation>図を書き出す</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)</source>
        <translation>PNG 画像 (*.png);;SVG 図 (*.svg);;PDF 文書 (*.pdf)</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>最近使ったファイルはありません</translation>
    </message>
    <message>
        <source>About sdtstudy</source>
        <translation>sdtstudy について</translation>
    </message>
    <message>
        <source>&lt;h3&gt;sdtstudy %1&lt;/h3&gt;&lt;p&gt;Signal detection theory for a study&apos;s data: each participant&apos;s cells, the summary and group tests of the indices, the probit mixed model, the ROC analysis of confidence ratings, and the pictures.&lt;/p&gt;&lt;p&gt;The same analyses in a terminal: &lt;tt&gt;sdtreport cells&lt;/tt&gt;, &lt;tt&gt;sdtreport group&lt;/tt&gt;, &lt;tt&gt;sdtreport model&lt;/tt&gt; and &lt;tt&gt;sdtreport roc&lt;/tt&gt;.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;sdtstudy %1&lt;/h3&gt;&lt;p&gt;研究データのための信号検出理論：参加者ごとのセル、指標の要約と群の検定、プロビット混合モデル、確信度評定の ROC 分析、そして図。&lt;/p&gt;&lt;p&gt;端末で同じ分析をするには &lt;tt&gt;sdtreport cells&lt;/tt&gt;、&lt;tt&gt;sdtreport group&lt;/tt&gt;、&lt;tt&gt;sdtreport model&lt;/tt&gt;、&lt;tt&gt;sdtreport roc&lt;/tt&gt;。&lt;/p&gt;</translation>
    </message>
    <message>
        <source>R&amp;atings Table as CSV…</source>
        <translation>評定の表を CSV で(&amp;A)…</translation>
    </message>
    <message>
        <source>Significant &amp;Digits</source>
        <translation>有効数字(&amp;D)</translation>
    </message>
    <message>
        <source>Written: %1, in the table&apos;s own order, not the order shown</source>
        <translation>書き出しました: %1（表示の並び順ではなく表の元の順）</translation>
    </message>
    <message>
        <source>&lt;h2&gt;sdtstudy&lt;/h2&gt;</source>
        <translation>&lt;h2&gt;sdtstudy&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>Open a table of trials or of counts (Ctrl+O), drop a file here, or paste cells from a spreadsheet (Ctrl+V). The columns and options are on the left; the results appear here.</source>
        <translation>試行または度数の表を開く（Ctrl+O）か、ここにファイルをドロップするか、表計算ソフトのセルを貼り付けてください（Ctrl+V）。列とオプションは左側にあり、結果はここに表示されます。</translation>
    </message>
    <message>
        <source>&amp;Open a Table…</source>
        <translation>表を開く(&amp;O)…</translation>
    </message>
    <message>
        <source>&amp;Paste Cells</source>
        <translation>セルを貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>Open an &amp;Example Study</source>
        <translation>例の研究を開く(&amp;E)</translation>
    </message>
    <message>
        <source>The example study could not be written to %1</source>
        <translation>例の研究を %1 に書き込めませんでした</translation>
    </message>
    <message>
        <source>Double-click to show its row in Cells</source>
        <translation>ダブルクリックでセルの表のその行を表示します</translation>
    </message>
    <message>
        <source>Copy Co&amp;mmand</source>
        <translation>コマンドをコピー(&amp;M)</translation>
    </message>
    <message>
        <source>Put the sdtreport command that gives these results on the clipboard</source>
        <translation>この結果を出す sdtreport のコマンドをクリップボードに置きます</translation>
    </message>
    <message>
        <source>Copied the command; pasted cells have no file, so it reads the table from its standard input</source>
        <translation>コマンドをコピーしました。貼り付けたセルにはファイルがないので、表を標準入力から読みます</translation>
    </message>
    <message>
        <source>Copied: %1</source>
        <translation>コピーしました: %1</translation>
    </message>
    <message>
        <source>Open A&amp;nalysis…</source>
        <translation>分析を開く(&amp;N)…</translation>
    </message>
    <message>
        <source>Sa&amp;ve Analysis…</source>
        <translation>分析を保存(&amp;V)…</translation>
    </message>
    <message>
        <source>Write the table&apos;s name and every choice to a file that opens to these results again</source>
        <translation>表の名前とすべての選択をファイルに書き、開くと同じ結果になるようにします</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直す(&amp;R)</translation>
    </message>
    <message>
        <source>Open an analysis</source>
        <translation>分析を開く</translation>
    </message>
    <message>
        <source>Analyses (*.sdtstudy);;All files (*)</source>
        <translation>分析 (*.sdtstudy);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>analysis</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>Save the analysis</source>
        <translation>分析を保存</translation>
    </message>
    <message>
        <source>The analysis names a column &quot;%1&quot; the table does not have; its role is found from the header</source>
        <translation>分析が指定する列「%1」が表にありません。その役割は見出しから探します</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>元に戻す: %1(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>やり直す: %1(&amp;R)</translation>
    </message>
    <message>
        <source>and %1 more row set aside</source>
        <translation>ほかに %1 行を除外しました</translation>
    </message>
    <message>
        <source>and %1 more rows set aside</source>
        <translation>ほかに %1 行を除外しました</translation>
    </message>
    <message>
        <source>%1: %2 comparison</source>
        <translation>%1: %2 件の比較</translation>
    </message>
    <message>
        <source>%1: %2 comparisons</source>
        <translation>%1: %2 件の比較</translation>
    </message>
    <message>
        <source>%1: %2 cell</source>
        <translation>%1: %2 セル</translation>
    </message>
    <message>
        <source>%1: %2 cells</source>
        <translation>%1: %2 セル</translation>
    </message>
    <message>
        <source>%1 was not saved: with its pasted cells the analysis is larger than %2 MB, too large to be opened again</source>
        <translation>%1 を保存しませんでした: 貼り付けたセルを含めると分析は %2 MB を超え、もう一度開けなくなります</translation>
    </message>
    <message>
        <source>%1 (the analysis named a table outside its own folder: %2)</source>
        <translation>%1 (分析ファイルのフォルダの外にある表を読みました: %2)</translation>
    </message>
</context>
</TS>
